#include "duplicatesearch.h"
#include "data/notduplicates.h"
#include "data/sqlitefile.h"
#include "data/sqlitestatement.h"
#include "data/sqlitetransaction.h"
#include "exchange/contactmerge.h"
#include "exchange/contacttable.h"
#include "exchange/workcontrol.h"

std::vector<DuplicateGroup> findDuplicatesInFile(const QString &databasePath, const QDate &today, WorkControl *control)
{
    SqliteFile file(databasePath, {false, 10000});
    sqlite3 *db = file.handle();
    std::vector<DuplicateCandidate> candidates;
    QSet<QPair<qint64, qint64>> apart;
    {
        const SqliteReadSnapshot snapshot(db);
        const ContactTable table(db);
        apart = NotDuplicates(db).pairs();
        const qint64 count = std::max<qint64>(1, sqliteNumber(db, "SELECT count(*) FROM \"Nomirad\"", 1));
        candidates.reserve(size_t(count));
        using F = ContactField;
        table.forEachRow([&](qint64 rowId, const ContactRecord &c) {
            if (control && control->cancelled)
                return;
            DuplicateCandidate candidate{rowId, c[F::Family], c[F::Name], c[F::Birthday], {}, {}};
            for (F field : {F::Mobile, F::HomePhone})
                if (!c[field].isEmpty())
                    candidate.phones << c[field];
            if (!c[F::Mail].isEmpty())
                candidate.mails << c[F::Mail];
            if (!c.kept.isEmpty()) {
                candidate.phones << keptValuesOf(c, "TEL");
                candidate.mails << keptValuesOf(c, "EMAIL");
            }
            candidates.push_back(std::move(candidate));
            if (control && (candidates.size() & 1023) == 0)
                control->permille = int(candidates.size() * 900 / size_t(count));
        });
    }
    if (control && control->cancelled)
        return {};
    const auto isApart = [&apart](qint64 a, qint64 b) { return apart.contains({std::min(a, b), std::max(a, b)}); };
    return findDuplicates(candidates, today, apart.isEmpty() ? std::function<bool(qint64, qint64)>() : isApart,
                          control ? &control->cancelled : nullptr);
}
