/*
 * Presents a ListBox to assistive technology through Qt's accessibility interfaces. The factory
 * makes a ListBoxAccessible for a list, and its child() makes a ListBoxItemAccessible for a row
 * when one is asked for, keeping the registration id in a hash by row number. Items store no text,
 * place or state; they read these from the list at each call. Model signals that shift row numbers
 * empty the hash, and the next request makes fresh items.
 */
#include "listboxaccessible.h"
#include "listbox.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QScrollBar>

namespace {

class ListBoxAccessible;

// One row of the list. It names its row by number: the list drops every
// item it made whenever rows come, go or move, so a number is never stale.
class ListBoxItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ListBoxItemAccessible(ListBox *list, int row) : m_list(list), m_row(row) {}

    // A client may still hold an item after the list is gone or has shrunk, so both are tested
    // anew at each call. The methods that read the row start with this test.
    bool isValid() const override { return m_list && m_row >= 0 && m_row < m_list->count(); }
    // An item has no QObject behind it, so Qt knows it only by the id that child() registers.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_list); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
            return QString();
        // A screen reader speaks a name, not a megabyte of it.
        constexpr qsizetype Spoken = 1000;
        return t == QAccessible::Name ? m_list->itemText(m_row).left(Spoken) : QString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect inView = m_list->itemRect(m_row);
        // The list gives viewport coordinates while accessibility wants screen ones. Only the
        // corner needs mapping, as the size stays the same.
        return QRect(m_list->viewport()->mapToGlobal(inView.topLeft()), inView.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.multiSelectable = true;
        s.extSelectable = true;
        s.selected = m_list->isSelected(m_row);
        // Focus belongs to the caret's row alone, and only while the list has the keyboard; other
        // selected rows report just the selection.
        s.focused = m_list->hasFocus() && m_list->itemIndex() == m_row;
        const QRect inView = m_list->itemRect(m_row);
        // A row scrolled out of view remains a valid child of the list, only marked as not on the
        // screen.
        if (!m_list->viewport()->rect().intersects(inView) || !m_list->isVisible()) {
            s.invisible = true;
            s.offscreen = true;
        }
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The class has two bases, so the cast shifts the pointer to the action part before it
        // becomes a void pointer. Returning plain this would hand the caller the wrong base.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    // Picking an item is what a click on it does.
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString &name) override
    {
        // Both actions do the same, so giving an item focus also selects it alone.
        if (isValid() && (name == pressAction() || name == setFocusAction()))
            m_list->pickRow(m_row);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // Becomes null when the list is destroyed, which isValid() relies on.
    QPointer<ListBox> m_list;
    int m_row;
};

class ListBoxAccessible : public QAccessibleWidget {
public:
    explicit ListBoxAccessible(ListBox *list) : QAccessibleWidget(list, QAccessible::List)
    {
        // Whatever moves rows makes every item made so far stale.
        QAbstractItemModel *model = list->model();
        // This interface is no QObject, so m_watch stands in as the connections' context: when it
        // is destroyed with the interface they are cut, and no lambda runs on a dead this.
        QObject *watch = &m_watch;
        QObject::connect(model, &QAbstractItemModel::modelReset, watch, [this] { dropItems(); });
        QObject::connect(model, &QAbstractItemModel::layoutChanged, watch, [this] { dropItems(); });
        // After an insertion at row 2, an item made for row 5 would describe what used to be row
        // 4. All are dropped rather than renumbered.
        QObject::connect(model, &QAbstractItemModel::rowsInserted, watch, [this] { dropItems(); });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, watch, [this] { dropItems(); });
    }
    // The items are registered with Qt, not owned by the hash, so they would outlive this
    // interface if not deleted here.
    ~ListBoxAccessible() override { dropItems(); }

    ListBox *list() const { return static_cast<ListBox *>(widget()); }

    int childCount() const override { return list()->count(); }

    QAccessibleInterface *child(int index) const override
    {
        // focusChild() passes the caret's row unchecked and relies on this test for a row outside
        // the list.
        if (index < 0 || index >= list()->count())
            return nullptr;
        // A row asked for twice gives the same interface, so clients can compare pointers and
        // indexOfChild() can find it.
        if (const auto made = m_items.constFind(index); made != m_items.cend())
            return QAccessible::accessibleInterface(*made);
        auto *item = new ListBoxItemAccessible(list(), index);
        // Registering gives the item to Qt's cache, which frees it when dropItems() deletes its
        // id.
        m_items.insert(index, QAccessible::registerAccessibleInterface(item));
        return item;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // The search goes over the items made so far, not over the rows, so a long list does not
        // slow it down.
        for (auto made = m_items.cbegin(); made != m_items.cend(); ++made)
            if (QAccessible::accessibleInterface(made.value()) == child)
                return made.key();
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint inView = list()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = list()->indexAt(inView);
        return index.isValid() ? child(index.row()) : nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        return list()->hasFocus() ? child(list()->itemIndex()) : nullptr;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.multiSelectable = true;
        s.extSelectable = true;
        return s;
    }

private:
    void dropItems()
    {
        for (QAccessible::Id id : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(id);
        m_items.clear();
    }
    // Row number to registration id. Mutable because child() is const yet fills it on demand.
    mutable QHash<int, QAccessible::Id> m_items;
    QObject m_watch; // the model's signals reach this interface while it lives
};

} // namespace

// Qt tries an object's class name and then those of its base classes; null tells it that this
// factory has no interface for the name given.
QAccessibleInterface *listBoxAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("ListBox"))
        if (auto *list = qobject_cast<ListBox *>(object))
            return new ListBoxAccessible(list);
    return nullptr;
}
