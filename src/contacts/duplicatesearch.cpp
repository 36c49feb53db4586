/*
 * Reads every contact of a database file into compact comparison keys and passes them to
 * findDuplicates, which forms the groups. The kept-apart pairs, the row count and the rows are all
 * read under one snapshot, so they describe the same state of the file. That snapshot ends before
 * the comparison starts. Cancelling is looked for during the read and once after it, and the flag
 * is handed on to the comparison.
 */
#include "duplicatesearch.h"
#include "birthdays/birthdaydate.h"
#include "data/notduplicates.h"
#include "data/sqlitefile.h"
#include "data/sqlitestatement.h"
#include "data/sqlitetransaction.h"
#include "exchange/contacttable.h"
#include "exchange/keptlines.h"
#include "exchange/vcardline.h"
#include "exchange/workcontrol.h"

std::vector<DuplicateGroup> findDuplicatesInFile(const QString &databasePath, const QDate &today, WorkControl *control)
{
    SqliteFile file(databasePath, {false, 10000});
    sqlite3 *db = file.handle();
    std::vector<DuplicateKeys> contacts;
    QSet<QPair<qint64, qint64>> apart;
    {
        const SqliteReadSnapshot snapshot(db);
        const ContactTable table(db);
        apart = NotDuplicates(db).pairs();
        const qint64 count = std::max<qint64>(1, table.rowCount());
        contacts.reserve(size_t(count));
        using F = ContactField;
        // Each value read where SQLite keeps it and made a key at once: no
        // contact is built, so the pass costs little more than the read.
        SqliteStatement rows =
            table.selectFields({F::Family, F::Name, F::Mobile, F::HomePhone, F::Mail, F::Birthday}, true);
        while (rows.step()) {
            if (control && (contacts.size() & 1023) == 0) {
                if (control->cancelled)
                    return {};
                // Reading takes the first 900 of the 1000 steps: with 4096 contacts, the check at
                // contact 2048 reports 2048 * 900 / 4096 = 450.
                control->permille = int(contacts.size() * 900 / size_t(count));
            }
            // The columns follow the select above: 0 is the row id, 1 to 6 are the fields in the
            // order asked for, 7 is the kept text. A key of 0 means there is nothing to compare,
            // and it is not added.
            DuplicateKeys keys;
            keys.rowId = rows.integer(0);
            for (const int column : {3, 4})
                if (const quint64 key = phoneKey(rows.utf8(column)))
                    keys.phones.append(key);
            if (const quint64 key = mailKey(rows.utf8(5)))
                keys.mails.append(key);
            if (const QByteArrayView birthday = rows.utf8(6); !birthday.isEmpty())
                if (const std::optional<BirthdayDate> date = birthdayDateOf(birthday, today)) {
                    keys.names = nameKey(rows.utf8(1), rows.utf8(2));
                    // Month and day become one number, so 14 March is 314. The year stays
                    // separate.
                    keys.birthday = date->month * 100 + date->day;
                    keys.year = date->year;
                }
            if (const QByteArrayView kept = rows.utf8(7); !kept.isEmpty())
                forEachKeptLine(kept, [&keys](QByteArrayView line) {
                    const std::optional<VCardLine> property = VCardLine::split(line);
                    if (!property || isShownLine(*property))
                        return;
                    if (property->is("TEL")) {
                        if (const quint64 key = phoneKey(property->value()))
                            keys.phones.append(key);
                    } else if (property->is("EMAIL")) {
                        if (const quint64 key = mailKey(property->value()))
                            keys.mails.append(key);
                    }
                });
            contacts.push_back(std::move(keys));
        }
    }
    if (control && control->cancelled)
        return {};
    // A pair is looked up with the smaller row id first, so asking about 9 and 4 looks for {4, 9}.
    const auto isApart = [&apart](qint64 a, qint64 b) { return apart.contains({std::min(a, b), std::max(a, b)}); };
    return findDuplicates(contacts, apart.isEmpty() ? ApartPairs() : ApartPairs(isApart),
                          control ? &control->cancelled : nullptr);
}
