#pragma once
#include <QString>
#include <functional>

struct sqlite3;

// Makes an empty contact database at `path`: the table "Nomirad" with an
// integer row id, the nickname second and the program's fields as text.
// Never writes over a file that is there (not even one that appears
// meanwhile): the file is made under another name and linked into place.
// Throws AppError naming the file when it cannot be made.
void createContactDatabase(const QString &path);

// Makes a database at `path` the same way, filled by `fill` on the draft
// before it is linked into place; nothing is left when `fill` throws.
void createDatabaseFile(const QString &path, const std::function<void(sqlite3 *)> &fill);
