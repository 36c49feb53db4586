#pragma once
#include <QObject>
#include <QString>
#include <mutex>
#include <vector>

class Connection;

// What has been written to one table since a moment: through the program's
// own connection, row by row (the rows' ids), and whether any other
// connection (another program, or another part of this one) has committed
// to the file since, which tells nothing of which rows.
class RowChanges : public QObject {
    Q_OBJECT
public:
    RowChanges(Connection *connection, QObject *parent = nullptr);
    ~RowChanges() override;

    // From now on, for this table.
    void restart(const QString &table);
    // The ids written through the connection since, ascending.
    std::vector<qint64> changedRows() const;
    // Whether another connection has committed since (or the file was let go).
    bool changedElsewhere();

private:
    static void rowWritten(void *self, int operation, const char *database, const char *table, long long rowId);
    void stopWatching();
    Connection *m_connection;
    QByteArray m_table;
    mutable std::mutex m_guard;
    std::vector<qint64> m_rows;
    qint64 m_dataVersion = -1;
    bool m_watching = false;
};
