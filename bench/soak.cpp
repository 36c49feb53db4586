// nomirad-soak: the store under abuse, for the reliability figures.
//   nomirad-soak writer FILE FIELD TAG LOG   sets FIELD of random contacts to TAG-n, TAG-n+1, ... through
//                                            the program's data layer, posting each; every post that
//                                            succeeded is logged ("id n") before the next one starts
//   nomirad-soak check FILE FIELD TAG LOG    the file against the log: edits logged, lost (a logged
//                                            edit the file no longer holds, nor a later one of TAG),
//                                            corrupted (integrity check, or a value of TAG not as written)
#include "data/connection.h"
#include "data/dataerror.h"
#include "data/dataset.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>

namespace {

int writer(const QString &file, const QString &field, const QString &tag, const QString &logPath)
{
    Connection connection(QStringLiteral("soak"));
    connection.setFileName(file);
    DataSet contacts(QStringLiteral("soak"));
    contacts.setConnection(&connection);
    contacts.setTableName(QStringLiteral("Nomirad"));
    contacts.setListField(1);
    connection.open();
    contacts.open();
    const int column = contacts.fieldByName(field);
    QFile log(logPath);
    if (!log.open(QIODevice::Append))
        return 1;
    long done = 0, refused = 0;
    // Numbers grow across runs, so a later run's edits count as later.
    const long first = long(QDateTime::currentMSecsSinceEpoch()) * 1000;
    for (long n = first;; ++n) {
        try {
            contacts.moveToRow(int(QRandomGenerator::global()->bounded(contacts.recordCount())));
            contacts.edit();
            contacts.setFieldText(column, QStringLiteral("%1-%2").arg(tag).arg(n));
            contacts.post();
            log.write(QStringLiteral("%1 %2\n").arg(contacts.rowIdAt(contacts.currentRow())).arg(n).toUtf8());
            log.flush();
            ::fdatasync(log.handle());
            ++done;
        } catch (const AppError &) {
            // Changed by another program, or its lock held too long: the
            // change is given up, as a user would.
            ++refused;
            contacts.cancel();
        }
        if ((n - first) % 500 == 0)
            std::fprintf(stderr, "%s: %ld posted, %ld refused\n", qPrintable(tag), done, refused);
    }
}

int check(const QString &file, const QString &field, const QString &tag, const QString &logPath)
{
    QHash<qint64, long> lastLogged;
    long edits = 0;
    QFile log(logPath);
    if (log.open(QIODevice::ReadOnly))
        while (!log.atEnd()) {
            const QList<QByteArray> parts = log.readLine().trimmed().split(' ');
            if (parts.size() != 2)
                continue; // a line cut by a kill: its post is checked through the later ones
            lastLogged[parts[0].toLongLong()] = std::max(lastLogged.value(parts[0].toLongLong()), parts[1].toLong());
            ++edits;
        }
    sqlite3 *db = nullptr;
    // Read-write, as any program opening it: a journal a kill left behind
    // is rolled back first.
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 1;
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
    const bool intact = sqlite3_step(stmt) == SQLITE_ROW
                        && qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)), "ok") == 0;
    sqlite3_finalize(stmt);
    const QByteArray sql = QStringLiteral("SELECT ID, \"%1\" FROM Nomirad").arg(field).toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    long lost = 0, corrupted = intact ? 0 : 1;
    const QString prefix = tag + QLatin1Char('-');
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const qint64 id = sqlite3_column_int64(stmt, 0);
        const QString value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)));
        bool numbered = false;
        const long n = value.startsWith(prefix) ? value.mid(prefix.size()).toLong(&numbered) : 0;
        if (value.startsWith(prefix) && !numbered)
            ++corrupted;
        if (lastLogged.contains(id) && n < lastLogged[id])
            ++lost;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    std::printf("%s: %ld edits logged, %ld lost, %ld corrupted%s\n", qPrintable(tag), edits, lost, corrupted,
                intact ? "" : " (integrity check failed)");
    return lost || corrupted ? 3 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 5 && args[0] == QLatin1String("writer"))
        return writer(args[1], args[2], args[3], args[4]);
    if (args.size() == 5 && args[0] == QLatin1String("check"))
        return check(args[1], args[2], args[3], args[4]);
    std::fprintf(stderr, "usage: nomirad-soak writer|check FILE FIELD TAG LOG\n");
    return 2;
}
