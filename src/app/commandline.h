#pragma once
#include <QStringList>

// `Nomirad --version` and `Nomirad --help` answer on the terminal, in the
// interface's language, and start nothing.
bool asksForTerminalAnswer(const QStringList &arguments);
QString terminalAnswer(const QStringList &arguments);
