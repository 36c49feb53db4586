#pragma once
#include "exchange/trash.h"

#include <QDialog>
#include <memory>

struct sqlite3;
namespace Ui {
class TrashDialog;
}

// «Корзина…»: the contacts that left the table, newest first, with when
// and why; «Восстановить» brings the chosen ones back (each under a new
// id), «Удалить навсегда» lets them go for good.
class TrashDialog : public QDialog {
    Q_OBJECT
public:
    TrashDialog(sqlite3 *db, const QString &tableName, bool readOnly, QWidget *parent = nullptr);
    ~TrashDialog() override;

    // How many contacts the trash holds.
    int itemCount() const;

signals:
    // The contact of trash item `itemId` came back into the table under `rowId`.
    void restored(qint64 rowId, qint64 itemId, LeftBecause why, const QString &nickname);

private:
    void fill();
    QList<qint64> chosen() const;
    void restoreChosen();
    void discardChosen();
    void followChoice();
    std::unique_ptr<Ui::TrashDialog> m_ui;
    sqlite3 *m_db;
    QString m_tableName;
    bool m_readOnly;
};
