#pragma once
#include "contactwriter.h"

#include <QString>
#include <atomic>
#include <functional>
#include <vector>

struct sqlite3;

// The form a file name asks for: .vcf and .vcard a vCard, .csv CSV, any
// other plain text.
ExportFormat exportFormatOf(const QString &path);

// Writes the contacts with these row ids, in this order, to `path`: the
// file is written whole or not at all (an existing one stays as it was
// until then). A contact deleted meanwhile is left out. Returns how many
// were written; throws AppError naming the file when it cannot be written.
int exportContacts(sqlite3 *db, const std::vector<qint64> &rowIds, ExportFormat format, const QString &path,
                   const std::atomic_bool &cancelled, const std::function<void(int done)> &progress = {});
