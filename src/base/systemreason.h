#pragma once
#include <QString>

// The system's reason for a failed file operation (as QFile::errorString()
// gives it, in the system's language) in the program's Russian, for the
// common cases: no permission, read-only, no space, no such file, and a
// few more. Any other reason is said in the interface's language: in
// English as it came, in Russian as «ошибка системы» (and logged).
QString systemReasonInWords(const QString &systemText);

// Whether the system's own words can be shown as they are: in the English
// interface, or when they are Russian already. Otherwise they are written
// to the log (and this says false).
bool readsInInterfaceLanguage(const QString &systemText);

// The same for a write into `folder` that failed: Qt often gives no reason
// for a failed write of its buffer ("Unknown error"), so a full disk and a
// limit on file sizes are looked for here.
QString writeFailureInWords(const QString &systemText, const QString &folder);
