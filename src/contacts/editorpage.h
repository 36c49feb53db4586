#pragma once
#include <QAbstractItemView>
#include <optional>
#include <QWidget>
#include <memory>

class DataSource;
class RoomToGrow;
class DbComboBox;
namespace Ui {
class EditorPage;
}

// The editor page: the contact table in a grid with a navigator, and the
// group drop-down laid over the grid's group column whenever its cell has
// the focus. The drop-down lives in the main window's client area, above
// the pages, and is handed to the page.
class EditorPage : public QWidget {
    Q_OBJECT
public:
    explicit EditorPage(QWidget *parent = nullptr);
    ~EditorPage() override;
    const Ui::EditorPage &form() const { return *m_ui; }
    DbComboBox *groupDropDown() const { return m_groupDropDown; }

    void attach(DataSource *source, DbComboBox *groupDropDown);
    // The room the window has beyond its design size goes to these controls.
    void shareRoom(RoomToGrow &room);
    // The group column offers the group names in its own pick list.
    void giveGroupColumnItsPickList();
    // Finds the drop-down's field in the open table.
    void bindGroupDropDown();
    // The last creation step: the drop-down takes the group column's list.
    void copyGroupPickList();
    void hideGroupDropDown();
    // The grid and the drop-down take no typing: the file cannot be written.
    void lockGrid();
    void unlockGrid();
    // Draws the hidden page off the screen once: its styles, pictures and
    // glyphs are ready before the user first turns to it.
    void prepareFirstShowing();

private:
    // The grid's focus on the nickname cell of a contact just inserted.
    void startTypingNewContact();
    void placeGroupDropDown(const QRect &cell, const QString &fieldName, int state);
    void leaveColumn();
    void handKeyToGroupDropDown(QChar &key);
    std::unique_ptr<Ui::EditorPage> m_ui;
    DbComboBox *m_groupDropDown = nullptr;
    bool m_newRowShown = false;                                        // a row was inserted; its state comes next
    std::optional<QAbstractItemView::EditTriggers> m_unlockedTriggers; // while the grid is locked
};
