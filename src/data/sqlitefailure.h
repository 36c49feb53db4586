#pragma once
#include <QString>

// What a failed SQLite call says to the user: what happened and what they
// can do, in the program's words, then the database's own words for
// whoever looks into it. `extendedCode` is SQLite's extended result code,
// `systemErrno` the system's error behind it, `detail` SQLite's message.
QString sqliteFailureMessage(int extendedCode, int systemErrno, const QString &detail);

// Another program holds the file's lock longer than the program waits.
QString databaseBusyMessage();
