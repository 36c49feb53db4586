#pragma once
#include <QByteArray>
#include <QList>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <memory>

class DataSet;
class DataSource;
class RoomToGrow;
class FieldLink;
namespace Ui {
class BrowsePage;
}

// The browse page: the list of nicknames, shown once at start-up and
// following the table from then on, and the chosen contact's fields beside
// it. A click on a name makes that contact the current record.
class BrowsePage : public QWidget {
    Q_OBJECT
public:
    explicit BrowsePage(QWidget *parent = nullptr);
    ~BrowsePage() override;
    const Ui::BrowsePage &form() const { return *m_ui; }

    // The page's fields follow the current record of the source.
    void attach(DataSource *source);
    // The room the window has beyond its design size goes to these controls;
    // once there is room, the contact's photo shows beside its names.
    void shareRoom(RoomToGrow &room);
    // Where the photo of a contact (by row id) is read from: its bytes,
    // empty when it has none.
    void setPhotoSource(std::function<QByteArray(qint64 rowId)> photoOf) { m_photoOf = std::move(photoOf); }
    // Finds each field in the open table; a missing one is reported and the
    // others are bound all the same.
    void bindFields();
    // One name per contact, in the table's order; inserts, deletes and
    // renames reach the list as they happen. Leaves the table on its last
    // record.
    void fillNicknames();
    // The fields take no typing: the file cannot be written.
    void lockFields();
    // The fields take typing again as they did before they were locked.
    void unlockFields();
    // The panels show the current contact's position and the number of
    // names from now on, as after a pick (a search's matches, say).
    void showPositionFromNowOn();

signals:
    // Enter or a double-click on a name: the contact's whole card is wanted.
    void cardWanted();
    // A name was picked, or the picked contact's position changed since: the
    // contact's number, the number of names, and how many are selected.
    void contactPicked(int number, int count, int selected);
    // Before the first pick: the current contact's number and the number of
    // names, nothing selected yet.
    void positionChanged(int number, int count);

private:
    static constexpr int NicknameField = 1; // by position: the table's second field
    void pickContact();
    void followCurrentContact();
    void reportPosition();
    void showEvent(QShowEvent *event) override;
    void readShownContacts();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showNicknameTooltip(QPoint position);
    QList<FieldLink *> fieldLinks() const;
    bool roomForPhoto() const;
    void showPhoto();
    void placePhoto();
    std::unique_ptr<Ui::BrowsePage> m_ui;
    DataSource *m_source = nullptr;
    bool m_readQueued = false;
    bool m_positionShown = false; // the panels show the position once a name was picked
    bool m_picking = false;
    QList<QWidget *> m_locked; // what lockFields() made read-only
    RoomToGrow *m_room = nullptr;
    std::function<QByteArray(qint64)> m_photoOf;
    qint64 m_photoRow = -1; // whose photo m_photo is
    QPixmap m_photo;
};
