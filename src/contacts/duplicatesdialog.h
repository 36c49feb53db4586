#pragma once
#include "exchange/contactrecord.h"
#include "search/duplicaterule.h"

#include <QDialog>
#include <QList>
#include <memory>
#include <vector>

struct sqlite3;
class QComboBox;
namespace Ui {
class DuplicatesDialog;
}

// «Найти дубликаты…»: the groups of contacts that are likely one person,
// strongest first, each with why; for the one chosen, the merged contact
// field by field, a choice where the contacts differ. «Объединить» makes it
// (the others go to the trash), «Не дубликаты» remembers they are not.
class DuplicatesDialog : public QDialog {
    Q_OBJECT
public:
    DuplicatesDialog(sqlite3 *db, std::vector<DuplicateGroup> groups, bool readOnly, QWidget *parent = nullptr);
    ~DuplicatesDialog() override;

    int groupCount() const { return int(m_groups.size()); }
    // Why a group was found, in words («тот же телефон, та же почта»).
    static QString reasonsInWords(unsigned reasons);

signals:
    // The contact `rowId` was `before` and is now the merge of itself and
    // the trash items given.
    void merged(qint64 rowId, const ContactRecord &before, const ContactRecord &after,
                const std::vector<qint64> &trashItems);

private:
    void fillGroups();
    void showGroup();
    void mergeChosen();
    void keepApart();
    std::unique_ptr<Ui::DuplicatesDialog> m_ui;
    sqlite3 *m_db;
    std::vector<DuplicateGroup> m_groups;
    bool m_readOnly;
    std::vector<ContactRecord> m_shown; // the chosen group's contacts, as read
    QList<QComboBox *> m_choices;       // a field's choice, by field
};
