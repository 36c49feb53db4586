#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// What the first bytes of a file say about it, before SQLite touches it:
// SQLite would treat an empty file as a new database and would say nothing
// useful about an Access file.
namespace DatabaseFileCheck {

// Returns a reason the file cannot be a contact database, or nothing.
// `header` is the start of the file (100 bytes or fewer), `fileSize` its size.
std::optional<QString> problem(const QByteArray &header, qint64 fileSize);

} // namespace DatabaseFileCheck
