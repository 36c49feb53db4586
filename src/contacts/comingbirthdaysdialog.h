#pragma once
#include "birthdays/birthdayscan.h"

#include <QDialog>
#include <vector>

class QTreeWidget;

// «Ближайшие дни рождения»: the next 30 days, soonest first: the date, the
// days left, nickname, name and the age to be. Enter or a double-click on
// one goes to that contact.
class ComingBirthdaysDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int Days = 30;
    ComingBirthdaysDialog(const std::vector<ComingBirthday> &birthdays, QWidget *parent = nullptr);
    QTreeWidget *list() const { return m_list; }

signals:
    void contactChosen(qint64 rowId);

private:
    void choose();
    QTreeWidget *m_list;
};
