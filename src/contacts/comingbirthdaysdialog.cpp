/*
 * Turns a ready-made vector of birthdays into rows of text, each carrying its contact's row id as
 * hidden data. Enter, a double-click or another activation ends in choose(), which emits that id
 * and then closes the dialog as accepted. The rows are filled once in the constructor and do not
 * follow later changes to the contacts.
 */
#include "comingbirthdaysdialog.h"
#include "birthdays/agewords.h"
#include "desktop/errorboundary.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Enter on the list chooses, as a double-click does.
class ChoosingList : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    std::function<void()> chosen;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem() && chosen) {
            // The key stops here: the base class would also emit itemActivated for it, running
            // choose() twice, and the dialog could press its default button. With no current row
            // the key takes the ordinary way.
            chosen();
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }
};

} // namespace

ComingBirthdaysDialog::ComingBirthdaysDialog(const std::vector<ComingBirthday> &birthdays, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Ближайшие дни рождения"));
    auto *layout = new QVBoxLayout(this);
    auto *caption = new QLabel(birthdays.empty() ? tr("В ближайшие %1 дней дней рождения нет.").arg(Days)
                                                 : tr("Дни рождения в ближайшие %1 дней:").arg(Days),
                               this);
    layout->addWidget(caption);
    auto *list = new ChoosingList(this);
    m_list = list;
    list->chosen = ErrorBoundary::guarded([this] { choose(); });
    list->setObjectName(QStringLiteral("comingBirthdaysList"));
    list->setAccessibleName(tr("Ближайшие дни рождения"));
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setHeaderLabels({tr("Дата"), tr("Через"), tr("Ник"), tr("Имя"), tr("Исполнится")});
    for (const ComingBirthday &birthday : birthdays) {
        QString date = birthday.next.date.toString(QStringLiteral("dd.MM"));
        if (birthday.next.movedFrom29February)
            date += tr(" (29.02 в високосный год)");
        const QString left = birthday.next.daysLeft == 0   ? tr("сегодня")
                             : birthday.next.daysLeft == 1 ? tr("завтра")
                                                           : daysInWords(birthday.next.daysLeft);
        // An age of 0 or less leaves the last column blank.
        auto *item =
            new QTreeWidgetItem(list, {date, left, birthday.nickname, birthday.name,
                                       birthday.next.ageToBe > 0 ? ageInWords(birthday.next.ageToBe) : QString()});
        // choose() reads the id back from this same column and role, so the two must change
        // together.
        item->setData(0, Qt::UserRole, birthday.rowId);
    }
    for (int column = 0; column < list->columnCount(); ++column)
        list->resizeColumnToContents(column);
    // With a first row current, Enter works at once. An empty list has no current item, and
    // choose() then does nothing.
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
    connect(list, &QTreeWidget::itemActivated, this, ErrorBoundary::guarded([this] { choose(); }));
    caption->setBuddy(list);
    layout->addWidget(list);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(520, 320);
}

void ComingBirthdaysDialog::choose()
{
    if (QTreeWidgetItem *item = m_list->currentItem()) {
        // Emitted before accept(), so a directly connected receiver runs while the dialog is still
        // open.
        emit contactChosen(item->data(0, Qt::UserRole).toLongLong());
        accept();
    }
}
