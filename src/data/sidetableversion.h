#pragma once
#include <QString>

struct sqlite3;

// The layout of each side table the program keeps in the user's file (the
// kept lines, and those to come) is numbered, in a small table of its own
// ("NomiradSchema", made with the first number stored), so a later
// version of the program can change a layout and an earlier one refuses
// to write into a layout it does not know.
namespace SideTableVersion {

// The stored number; `otherwise` for a table made before numbers were kept.
int stored(sqlite3 *db, const QString &table, int otherwise);
void store(sqlite3 *db, const QString &table, int version);
// Throws AppError, in the user's words, when the file holds a layout this
// version does not know (a later one).
void check(sqlite3 *db, const QString &table, int known);

} // namespace SideTableVersion
