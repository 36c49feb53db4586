#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The database the program starts on, for these arguments. With none
// found, the first-start dialog makes one (empty, or from a vCard or CSV
// file); nothing when the user quits there.
std::optional<QString> chooseStartDatabase(const QStringList &arguments);
