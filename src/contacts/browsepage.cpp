#include "browsepage.h"
#include "data/dataset.h"
#include "data/datasource.h"
#include "desktop/errorboundary.h"
#include "desktop/hintmanager.h"
#include "desktop/pictures.h"
#include "widgets/roomtogrow.h"
#include "ui_browsepage.h"
#include "listtooltip.h"
#include "widgets/fieldlink.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {
// The fields beside the list take half the extra width.
constexpr GrowthShare FieldShare{0, 0, 0.5, 0};
} // namespace

BrowsePage::BrowsePage(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::BrowsePage>())
{
    m_ui->setupUi(this);
    m_ui->groupFilter->nameItsParts();
    m_ui->nicknameList->setRowHeight(13);
    Pictures::applyNamedPictures(this);
    connect(m_ui->nicknameList, &ListBox::picked, this, ErrorBoundary::guarded([this] { pickContact(); }));
    connect(m_ui->nicknameList, &QAbstractItemView::activated, this, [this] { emit cardWanted(); });
    m_ui->nicknameList->viewport()->installEventFilter(this);
    connect(m_ui->nicknameList, &ListBox::hintRequested, this,
            ErrorBoundary::guarded([this](QPoint position) { showNicknameTooltip(position); }));
}

BrowsePage::~BrowsePage() = default;

QList<FieldLink *> BrowsePage::fieldLinks() const
{
    // In the order their errors are reported.
    const Ui::BrowsePage &f = *m_ui;
    return {f.familyEdit->link(),    f.nameEdit->link(),   f.patronymicEdit->link(), f.mobileEdit->link(),
            f.homePhoneEdit->link(), f.mailEdit->link(),   f.icqEdit->link(),        f.addressMemo->link(),
            f.birthdayEdit->link(),  f.groupFilter->link()};
}

void BrowsePage::attach(DataSource *source)
{
    m_source = source;
    DataSet *contacts = source->dataSet();
    contacts->setListField(NicknameField);
    // The first contact of an empty table had no name to be picked before
    // it: from it on, the panels count the contacts as they are added.
    connect(contacts, &DataSet::rowInserted, this, [this, contacts] {
        if (contacts->rowCount() == 1)
            m_positionShown = true;
    });
    for (auto change : {&DataSet::currentChanged, &DataSet::rowInserted, &DataSet::rowRemoved})
        connect(contacts, change, this, [this] {
            if (!m_picking) // a pick reports once, when it is done
                reportPosition();
        });
    // Another order or a search: the caret stays on the contact the fields
    // show.
    connect(m_ui->nicknameList, &ListBox::itemsReordered, this, [this] {
        followCurrentContact();
        reportPosition();
    });
    for (FieldLink *link : fieldLinks())
        link->setDataSource(source);
    connect(contacts, &DataSet::currentChanged, this, ErrorBoundary::guarded([this] { showPhoto(); }));
    connect(contacts, &DataSet::rowChanged, this, ErrorBoundary::guarded([this, contacts](int row) {
                if (row == contacts->currentRow()) {
                    m_photoRow = -1; // read again: its card may have been saved
                    showPhoto();
                }
            }));
}

void BrowsePage::followCurrentContact()
{
    ListBox *list = m_ui->nicknameList;
    const int row = m_source->dataSet()->currentRow();
    if (row < 0)
        return;
    list->setCaret(row);
    list->scrollTo(list->model()->index(row, 0));
}

void BrowsePage::bindFields()
{
    for (FieldLink *link : fieldLinks())
        ErrorBoundary::run([link] { link->bind(); });
}

void BrowsePage::fillNicknames()
{
    // Item i stands for row i of the table, and the table ends on its last
    // record, as a pass appending each record's nickname would leave it. The
    // list is a view of the table's rows: what is inserted, deleted or
    // renamed there shows here at once, so a name always stands for its
    // own contact.
    // An empty table is followed too, so the first contacts typed into a
    // new file show as they are added.
    DataSet *contacts = m_source->dataSet();
    if (contacts->recordCount() <= 0) {
        m_ui->nicknameList->setItems(contacts);
        reportPosition();
        return;
    }
    contacts->checkField(NicknameField);
    m_ui->nicknameList->setItems(contacts);
    contacts->last();
    reportPosition();
}

void BrowsePage::pickContact()
{
    // The caret, not the selection: a Ctrl-click that clears a name's
    // selection still makes that contact current.
    const int i = m_ui->nicknameList->itemIndex();
    DataSet *contacts = m_source->dataSet();
    // A move that is refused (a pending change that cannot be posted) leaves
    // the list on the contact the fields show, before the refusal is shown.
    bool moved = false;
    const auto keepListOnTheContact = qScopeGuard([&] {
        if (!moved)
            m_ui->nicknameList->setCaret(contacts->recNo() - 1);
    });
    {
        const QScopedValueRollback picking(m_picking, true);
        contacts->setRecNo(i + 1);
    }
    moved = true;
    m_positionShown = true;
    reportPosition();
}

void BrowsePage::showPositionFromNowOn()
{
    m_positionShown = true;
    reportPosition();
}

void BrowsePage::reportPosition()
{
    // The panels follow the current contact and the number of names,
    // wherever the contact was moved from; the selection is counted once a
    // name has been picked.
    DataSet *contacts = m_source ? m_source->dataSet() : nullptr;
    if (!contacts || !contacts->isActive())
        return;
    if (m_positionShown)
        emit contactPicked(contacts->recNo(), m_ui->nicknameList->count(), m_ui->nicknameList->selCount());
    else
        emit positionChanged(std::max(contacts->recNo(), 0), m_ui->nicknameList->count());
}

void BrowsePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Back from the editor page: the list's caret is on the contact the
    // fields show, wherever the grid left it.
    DataSet *contacts = m_source ? m_source->dataSet() : nullptr;
    ListBox *list = m_ui->nicknameList;
    // A list that had no names before the first ones were typed has no
    // caret to follow with: it takes one.
    if (contacts && contacts->isActive() && (list->itemIndex() >= 0 || m_positionShown)
        && list->itemIndex() != contacts->currentRow() && contacts->currentRow() >= 0) {
        followCurrentContact();
        reportPosition();
    }
}

bool BrowsePage::eventFilter(QObject *watched, QEvent *event)
{
    // Once the list has painted names, their contacts are read while the
    // user looks: picking one then shows it without waiting for the file.
    if (event->type() == QEvent::Paint && watched == m_ui->nicknameList->viewport() && !m_readQueued) {
        m_readQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_readQueued = false;
            readShownContacts();
        });
    }
    return QWidget::eventFilter(watched, event);
}

void BrowsePage::readShownContacts()
{
    ListBox *list = m_ui->nicknameList;
    const QModelIndex top = list->indexAt(QPoint(1, 1));
    if (!m_source || !m_source->dataSet()->isActive() || !top.isValid())
        return;
    // Item i stands for record i + 1; a few either side are there for the
    // arrow keys.
    constexpr int Around = 16;
    const int shown = list->viewport()->height() / list->rowHeight() + 1;
    m_source->dataSet()->readAhead(top.row() - Around, top.row() + shown + Around);
}

void BrowsePage::showNicknameTooltip(QPoint position)
{
    ListBox *list = m_ui->nicknameList;
    const QModelIndex index = list->indexAt(position);
    ListTooltipQuery query;
    query.itemIndex = index.isValid() ? index.row() : -1;
    query.clientRect = list->viewport()->rect();
    query.itemHeight = list->rowHeight();
    const QModelIndex top = list->indexAt(QPoint(1, 1));
    query.topIndex = top.isValid() ? top.row() : 0;
    if (index.isValid()) {
        query.itemText = list->itemText(index.row());
        // Measured as far as any screen could show it.
        query.textWidth = list->fontMetrics().horizontalAdvance(query.itemText.left(1000));
        // A row spans the client area, beside the scroll bar when there is one.
        const int rowTop = (index.row() - query.topIndex) * query.itemHeight;
        query.itemRect = QRect(0, rowTop, query.clientRect.width(), query.itemHeight);
    }
    query.outerRect = QRect(list->mapToGlobal(QPoint(0, 0)), list->size());
    if (const std::optional<ListTooltip> tip = listTooltip(query)) {
        // A name longer than a screen shows as much as a screen holds.
        constexpr qsizetype Longest = 300;
        const QString shown = tip->text.size() > Longest ? tip->text.left(Longest) + QChar(0x2026) : tip->text;
        HintManager::show(shown, tip->position, list->viewport(), tip->cursorRect);
    } else
        HintManager::hide();
}

void BrowsePage::lockFields()
{
    if (!m_locked.isEmpty())
        return;
    for (QLineEdit *field : m_ui->contactBox->findChildren<QLineEdit *>()) {
        const auto *bound = qobject_cast<DbEdit *>(field);
        if (bound ? !bound->takesTyping() : field->isReadOnly())
            continue; // read-only by design
        m_locked << field;
        if (auto *bound = qobject_cast<DbEdit *>(field))
            bound->lock();
        else
            field->setReadOnly(true);
    }
    if (m_ui->addressMemo->takesTyping())
        m_locked << m_ui->addressMemo;
    m_ui->addressMemo->lock();
    if (m_ui->groupFilter->isEnabled()) {
        m_locked << m_ui->groupFilter;
        m_ui->groupFilter->setEnabled(false);
    }
}

void BrowsePage::unlockFields()
{
    for (QWidget *widget : std::exchange(m_locked, {})) {
        if (auto *bound = qobject_cast<DbEdit *>(widget))
            bound->unlock();
        else if (auto *memo = qobject_cast<DbMemo *>(widget))
            memo->unlock();
        else if (auto *edit = qobject_cast<QLineEdit *>(widget))
            edit->setReadOnly(false);
        else
            widget->setEnabled(true);
    }
}

void BrowsePage::shareRoom(RoomToGrow &room)
{
    // The list and the fields' column share the width half and half; the
    // list, the address and the group box take the height.
    const Ui::BrowsePage &f = *m_ui;
    room.share(f.nicknameList, {0, 0, 0.5, 1});
    room.share(f.groupFilter, {0, 0, 0.5, 0});
    room.share(f.contactBox, {0.5, 0, 0.5, 1});
    for (QWidget *field : std::initializer_list<QWidget *>{f.familyEdit, f.nameEdit, f.patronymicEdit, f.mobileEdit,
                                                           f.homePhoneEdit, f.mailEdit, f.icqEdit})
        room.share(field, FieldShare);
    room.share(f.addressMemo, {0, 0, 0.5, 1});
    room.share(f.birthdayEdit, {0, 1, 0.5, 0});
    room.share(f.birthdayPicture, {0, 1, 0, 0});
    m_room = &room;
    connect(&room, &RoomToGrow::laidOut, this, ErrorBoundary::guarded([this] { showPhoto(); }));
}

bool BrowsePage::roomForPhoto() const
{
    // The names keep at least their design width beside the photo.
    const int side = m_ui->photoPicture->height();
    return m_room && m_photoOf && m_room->extra().width() / 2 >= side + 8;
}

void BrowsePage::showPhoto()
{
    // Read only while there is room to show it: at the design size a move
    // costs nothing more than it did.
    const DataSet *contacts = m_source ? m_source->dataSet() : nullptr;
    const int row = contacts && contacts->isActive() ? contacts->currentRow() : -1;
    const qint64 rowId = row >= 0 && row < contacts->rowCount() ? contacts->rowIdAt(row) : 0;
    if (!roomForPhoto() || rowId == 0) {
        m_photo = QPixmap();
        m_photoRow = -1;
    } else if (rowId != m_photoRow) {
        m_photoRow = rowId;
        m_photo = QPixmap();
        const QByteArray bytes = m_photoOf(rowId);
        if (!bytes.isEmpty())
            m_photo.loadFromData(bytes);
    }
    placePhoto();
}

void BrowsePage::placePhoto()
{
    if (!m_room)
        return;
    const Ui::BrowsePage &f = *m_ui;
    QLabel *picture = f.photoPicture;
    const int side = picture->height();
    const bool shown = !m_photo.isNull() && roomForPhoto();
    // The names as the room lays them out, narrowed by the photo beside them.
    for (QWidget *field : std::initializer_list<QWidget *>{f.familyEdit, f.nameEdit, f.patronymicEdit}) {
        QRect place = grownGeometry(m_room->designOf(field), FieldShare, m_room->extra());
        if (shown)
            place.setWidth(place.width() - side - 4);
        field->setGeometry(place);
    }
    if (shown) {
        picture->setGeometry(f.familyEdit->geometry().right() + 5, f.familyEdit->y(), side, side);
        QPixmap scaled =
            m_photo.scaled(QSize(side, side) * devicePixelRatioF(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(devicePixelRatioF());
        picture->setPixmap(scaled);
    }
    picture->setVisible(shown);
}
