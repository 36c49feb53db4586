/*
 * Runs the main window: it builds the pages, tray, search line and menu commands around one
 * ContactStore and carries out what they ask for. loadLayout opens the database and binds the
 * controls to it, then finishCreation loads the options and starts the sync and the birthday look.
 * Work that reads or replaces the file first posts or settles what is being typed, so an edit is
 * neither missed nor dropped unasked. When contacts come or go outside the grid, showAddedContacts
 * reopens the store and refreshes the view. An Access file is shown from a read-only copy, with
 * m_access keeping the path of the original.
 */
#include "mainwindow.h"
#include "options/optionavailability.h"
#include "widgets/threewayquestion.h"
#include "browsepage.h"
#include "contactstore.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "desktop/applicationhints.h"
#include "desktop/displayloss.h"
#include "base/apperror.h"
#include "birthdayreminder.h"
#include "comingbirthdaysdialog.h"
#include "exchangeui/progressrun.h"
#include "desktop/errorboundary.h"
#include "desktop/formfont.h"
#include "desktop/hintmanager.h"
#include "dialogs/aboutbox.h"
#include "desktop/pictures.h"
#include "editorpage.h"
#include "pendingchange.h"
#include "desktop/windowframe.h"
#include "options/optioncommands.h"
#include "options/optionsdialog.h"
#include "options/optionstore.h"
#include "desktop/stayontop.h"
#include "options/startupoptions.h"
#include "ui_mainwindow.h"
#include "widgets/menustyle.h"
#include "widgets/roomtogrow.h"
#include "widgets/statusbar.h"
#include "window/dialogplacement.h"
#include "window/screenedges.h"
#include "window/sessionend.h"
#include "window/trayresidency.h"
#include "window/windowplace.h"

#include "contactsync.h"
#include "data/sqlitetransaction.h"
#include "exchange/contacttable.h"
#include "contactcarddialog.h"
#include "changeundo.h"
#include "trashdialog.h"
#include "duplicatesdialog.h"
#include "duplicatesearch.h"
#include "exchange/contactcard.h"
#include "contacttransfer.h"
#include "contactview.h"
#include "databaselocation.h"
#include "exchange/jetfile.h"
#include "data/newdatabase.h"
#include <QFileDialog>
#include "widgets/searchbar.h"
#include "widgets/dbgrid.h"
#include "ui_browsepage.h"
#include "ui_editorpage.h"

#include <QApplication>
#include <QHeaderView>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QLayout>

// The steps depend on each other. layOutWindow makes m_room, which createViewAndSearch needs for
// the search line, and the status panels that hints are written to. The tray must exist before the
// sync and the reminder that are given it, and connectCommands comes last because it wires up
// objects made by the steps before it.
MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), m_ui(std::make_unique<Ui::MainWindow>()), m_store(new ContactStore(this)),
      m_hints(new ApplicationHints(this))
{
    m_ui->setupUi(this);
    layOutWindow();
    styleMenus();
    createTrayAndItsCompanions();
    attachPages();
    createViewAndSearch();
    connectCommands();
}

// The frame at its design size and place, the pages sharing the room, the
// status bar's panels.
void MainWindow::layOutWindow()
{
    m_ui->groupDropDown->nameItsParts();
    // The design size is the least the window takes and the size it first
    // has; grown or maximized, the list, the fields and the grid take the room.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(Pictures::icon(QStringLiteral("nomirad")));
    useFormFont(this);
    m_room = new RoomToGrow(m_ui->client);
    m_room->share(m_ui->pageControl, {0, 0, 1, 1});
    m_room->share(m_ui->statusPanels, {0, 1, 1, 0});
    browsePage()->shareRoom(*m_room);
    editorPage()->shareRoom(*m_room);
    resize(minimumSizeHint());
    keepMainWindowOnWorkArea(this, m_options);
    WindowFrame::moveTo(this, QPoint(203, 125)); // the design position
    Pictures::applyNamedPictures(this);

    StatusBar *status = statusPanels();
    // The panels are addressed by index elsewhere: 0 shows the position, 1 the number selected, 2
    // the hint. Adding one in between would shift what showContactPicked, showPosition and
    // showHint write to.
    status->addPanel(45, Qt::AlignHCenter, QStringLiteral("0/0"));
    status->addPanel(80, Qt::AlignLeft, tr("Выделено: 0"));
    status->addPanel(50, Qt::AlignLeft);
}

// The menus drawn in the program's style, their hints on the status bar.
void MainWindow::styleMenus()
{
    MenuStyle::apply(m_ui->mainMenu);
    m_hints->watchMenuBar(m_ui->mainMenu);
    for (QMenu *menu : {m_ui->fileMenu, m_ui->programMenu, m_ui->helpMenu}) {
        MenuStyle::apply(menu);
        m_hints->watchMenu(menu);
        // A menu's title in the menu bar is its action, not the menu itself, so the tip is copied
        // there to be shown for the title as well.
        menu->menuAction()->setStatusTip(menu->statusTip());
    }
    connect(m_hints, &ApplicationHints::hintChanged, this,
            ErrorBoundary::guarded([this](const QString &hint) { showHint(hint); }));
}

// The tray icon and what lives beside it: the sync, the birthday reminder,
// the end of the session.
void MainWindow::createTrayAndItsCompanions()
{
    m_tray = new TrayResidency(this, m_options, m_language, m_hints);
    // The main window, and only it, stays on top while topwindow is on.
    connect(&m_options, &Options::changed, this, [this](Option option, bool) {
        // Any option whose effect is StayOnTop is answered, whatever its name. The value sent with
        // the signal is left unused, and inEffect is asked for the state to apply.
        if (describe(option).effect == OptionEffect::StayOnTop)
            setStayOnTop(this, inEffect(m_options, option));
    });
    m_sync = new ContactSync(
        this, *m_store, *m_tray, [this] { showAddedContacts(); }, this);
    connect(m_sync, &ContactSync::stateChanged, this, [this] { showDatabaseTip(); });
    // The reminder gets a function instead of a fixed path, so each call gives the path of the
    // database open at that moment, also after switchDatabase.
    m_birthdays = new BirthdayReminder([this] { return m_store->connection()->absolutePath(); }, *m_tray, this);
    connect(m_birthdays, &BirthdayReminder::contactWanted, this,
            ErrorBoundary::guarded([this](qint64 rowId) { showContact(rowId); }));
    // A birthday typed in for today is reminded today.
    connect(m_store->contacts(), &DataSet::written, m_birthdays,
            ErrorBoundary::guarded([this] { m_birthdays->look(); }), Qt::QueuedConnection);
    connect(m_ui->comingBirthdaysAction, &QAction::triggered, this,
            ErrorBoundary::guarded([this] { openComingBirthdays(); }));
    QAction *trayBirthdays = m_tray->addUpperCommand(m_ui->comingBirthdaysAction->text());
    connect(trayBirthdays, &QAction::triggered, this, ErrorBoundary::guarded([this] {
                // The window is brought back first, because the dialog is placed over it.
                m_tray->showFromTray();
                openComingBirthdays();
            }));
    m_sessionEnd = new SessionEnd(*m_tray, this);
    connect(m_sessionEnd, &SessionEnd::ended, this, &MainWindow::endWithSession);
    // The display gone, Qt ends the program at once: what was typed is
    // saved first, as when the session ends.
    DisplayLoss::setLastWork([this] { endWithSession(); });
}

// The browse and editor pages on the contact store's data source.
void MainWindow::attachPages()
{
    // Queued, because answerReplacedFile opens a message box with its own event loop and may
    // reopen the very data set that sends the signal. By then the data set has finished sending
    // it.
    connect(m_store->contacts(), &DataSet::fileReplaced, this, ErrorBoundary::guarded([this] { answerReplacedFile(); }),
            Qt::QueuedConnection);
    browsePage()->attach(m_store->source());
    // The photo is read from the file by row id whenever the page asks for one. The connection's
    // handle is fetched anew each time, so a reopened or switched database is followed. A contact
    // no longer in the file gives an empty array, the same as no photo.
    browsePage()->setPhotoSource([this](qint64 rowId) {
        ContactRecord contact;
        const ContactTable table(m_store->connection()->handle());
        return table.read(rowId, contact) ? keptPhoto(contact.kept) : QByteArray();
    });
    editorPage()->attach(m_store->source(), m_ui->groupDropDown);
    connect(browsePage(), &BrowsePage::contactPicked, this, &MainWindow::showContactPicked);
    connect(browsePage(), &BrowsePage::positionChanged, this, &MainWindow::showPosition);
}

// Brings the three things that decide the list's contents together in m_view: the chosen order, a
// click on a grid header and the text of the search line. None of them touches the data set
// directly. The search line is made hidden and given its share of the room here, and showSearchBar
// later makes space for it.
void MainWindow::createViewAndSearch()
{
    // The order chosen, a header's sort and the search line decide what the
    // list and the grid show.
    m_view = new ContactView(m_store->contacts(), m_store->connection(), this);
    connect(&m_sort, &SortChoice::changed, this,
            ErrorBoundary::guarded([this](ContactOrder order) { m_view->setOrder(order); }));
    connect(m_view, &ContactView::shown, this, [this] {
        if (!m_view->searchText().isEmpty())
            browsePage()->showPositionFromNowOn();
    });
    connect(m_view, &ContactView::failed, this, [](const QString &message) { ErrorBoundary::report(message); });
    connect(editorPage()->form().grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            ErrorBoundary::guarded([this](int field) { m_view->sortByField(field); }));
    m_searchBar = new SearchBar(m_ui->client);
    m_searchBar->hide();
    m_room->share(m_searchBar, {0, 1, 1, 0});
    connect(m_ui->findAction, &QAction::triggered, this, ErrorBoundary::guarded([this] { openSearch(); }));
    connect(m_ui->contactCardAction, &QAction::triggered, this, ErrorBoundary::guarded([this] { openContactCard(); }));
    connect(browsePage(), &BrowsePage::cardWanted, this, ErrorBoundary::guarded([this] { openContactCard(); }));
    // Each change of the text searches again, including a change made by the program. closeSearch
    // therefore blocks this signal while it clears the line.
    connect(m_searchBar, &QLineEdit::textChanged, this,
            ErrorBoundary::guarded([this](const QString &text) { m_view->search(text); }));
    connect(m_searchBar, &SearchBar::firstMatchWanted, this, ErrorBoundary::guarded([this] { goToFirstMatch(); }));
    connect(m_searchBar, &SearchBar::closeWanted, this, ErrorBoundary::guarded([this] { closeSearch(); }));
}

// The menu commands: options, About, import and export, files, the end.
void MainWindow::connectCommands()
{
    connect(m_ui->optionsAction, &QAction::triggered, this, ErrorBoundary::guarded([this] { openOptions(); }));
    connect(m_ui->aboutAction, &QAction::triggered, this, ErrorBoundary::guarded([this] { openAbout(); }));
    m_transfer =
        new ContactTransfer(*m_store, browsePage()->form().nicknameList, this, [this] { return m_birthdays->today(); });
    connect(m_ui->exportAction, &QAction::triggered, this,
            ErrorBoundary::guarded([this] { m_transfer->exportSelected(); }));
    connect(m_ui->importAction, &QAction::triggered, this,
            ErrorBoundary::guarded([this] { m_transfer->importFile(); }));
    connect(m_transfer, &ContactTransfer::contactsAdded, this, ErrorBoundary::guarded([this] { showAddedContacts(); }));
    // The callback shows the outcome of an undo. When contacts came or went the whole table is
    // reopened, otherwise goToContact reads just the one row again. The reopening has to come
    // first, since goToContact looks for the row id among the rows then loaded.
    m_undo = new ChangeUndo(
        *m_store, this,
        [this](qint64 rowId, bool contactsCameOrWent) {
            if (contactsCameOrWent)
                showAddedContacts();
            goToContact(rowId, !contactsCameOrWent);
        },
        this);
    connect(m_transfer, &ContactTransfer::imported, m_undo, &ChangeUndo::imported);
    // Queued, so that the transfer's own work has returned before the duplicate search starts its
    // progress run and its dialog.
    connect(m_transfer, &ContactTransfer::duplicatesWanted, this, ErrorBoundary::guarded([this] { openDuplicates(); }),
            Qt::QueuedConnection);
    connect(m_transfer, &ContactTransfer::importUndoWanted, this,
            ErrorBoundary::guarded([this] { m_undo->history().undo(); }));
    connect(m_ui->undoAction, &QAction::triggered, this, ErrorBoundary::guarded([this] { m_undo->undo(); }));
    // The undo command depends on two things, the steps in the history and whether a contact is
    // being edited, so a change of either refreshes it.
    connect(&m_undo->history(), &UndoHistory::changed, this, [this] { showUndoState(); });
    connect(m_store->contacts(), &DataSet::stateChanged, this, [this] { showUndoState(); });
    connect(m_ui->trashAction, &QAction::triggered, this, ErrorBoundary::guarded([this] { openTrash(); }));
    connect(m_ui->duplicatesAction, &QAction::triggered, this, ErrorBoundary::guarded([this] { openDuplicates(); }));
    // The grid's own menu offers the same.
    editorPage()->form().grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    editorPage()->form().grid->addAction(m_ui->undoAction);
    editorPage()->form().grid->addAction(m_ui->contactCardAction);
    connect(m_transfer, &ContactTransfer::exported, this, [this](int count, const QString &path) {
        // The file name is put in last, so a "%1" within the name itself is not taken for a place
        // to fill.
        showHint(tr("Записано контактов: %1 (%2)").arg(count).arg(QFileInfo(path).fileName()));
    });
    // The drop-down belongs to the editor page's grid, so it goes when the
    // page changes; both pages keep the window's one height.
    connect(m_ui->pageControl, &QTabWidget::currentChanged, this,
            ErrorBoundary::guarded([this] { editorPage()->hideGroupDropDown(); }));
    connect(m_ui->createDatabaseAction, &QAction::triggered, this,
            ErrorBoundary::guarded([this] { createDatabase(); }));
    connect(m_ui->openDatabaseAction, &QAction::triggered, this, ErrorBoundary::guarded([this] { openDatabase(); }));
    connect(m_ui->convertAccessAction, &QAction::triggered, this,
            ErrorBoundary::guarded([this] { offerConversion(); }));
    // "Выход" ends the program, as the tray's "Закрыть" does.
    connect(m_ui->exitAction, &QAction::triggered, this, ErrorBoundary::guarded([this] { m_tray->quitFromTray(); }));
}

// The work handed to DisplayLoss in createTrayAndItsCompanions captures this window, so it is
// taken back before the window is gone.
MainWindow::~MainWindow()
{
    DisplayLoss::setLastWork(nullptr);
}

BrowsePage *MainWindow::browsePage() const
{
    return m_ui->browsePage;
}

EditorPage *MainWindow::editorPage() const
{
    return m_ui->editorPage;
}

StatusBar *MainWindow::statusPanels() const
{
    return m_ui->statusPanels;
}

// Opens the database and binds the pages to it. For an Access file the path is replaced by that of
// the copy and the connection made read-only before the store opens, so the original is not the
// file being opened. If the contacts do not become active, the method stops there, since the
// binding steps need the table's fields. The group pick list given to the grid here is what
// copyGroupPickList later copies into the drop-down.
void MainWindow::loadLayout()
{
    m_startMode = m_tray->decideAtStartup();
    // An Access file is shown from a copy, read-only, until it is converted.
    const QString path = m_store->databasePath();
    if (isJetFile(path)) {
        m_store->setDatabasePath(m_access.open(path, nullptr));
        m_store->connection()->setReadOnly(true);
    }
    m_store->open();
    if (!m_store->contacts()->isActive())
        return;
    showDatabaseInUse();
    editorPage()->giveGroupColumnItsPickList();
    browsePage()->bindFields();
    editorPage()->bindGroupDropDown();
}

// Names the Access file itself when one is shown, not the copy that is really open. The sync's
// state goes on a second line when it has something to say. Called again whenever that state
// changes.
void MainWindow::showDatabaseTip()
{
    QString tip = m_access.accessPath().isEmpty() ? tr("База контактов: %1").arg(m_store->connection()->absolutePath())
                                                  : tr("База контактов: %1 (файл Access, только для чтения)")
                                                        .arg(QDir::toNativeSeparators(m_access.accessPath()));
    if (const QString sync = m_sync->stateText(); !sync.isEmpty())
        tip += QLatin1Char('\n') + sync;
    statusPanels()->setToolTip(tip);
}

// Brings the title, the fields and the grid in line with the connection's read-only state, in both
// directions. The callers must have set that state and m_access beforehand, as both are only read
// here.
void MainWindow::showDatabaseInUse()
{
    showDatabaseTip();
    // Shown read-only, an Access file can be converted later too.
    m_ui->convertAccessAction->setVisible(!m_access.accessPath().isEmpty());
    if (m_store->connection()->isReadOnly()) {
        showReadOnly();
        return;
    }
    // The mark is cut off only if the title ends with it, so a database that was writable before
    // keeps its title whole.
    if (windowTitle().endsWith(readOnlyMark()))
        setWindowTitle(windowTitle().chopped(readOnlyMark().size()));
    browsePage()->unlockFields();
    editorPage()->unlockGrid();
}

QString MainWindow::shownFileFolder() const
{
    // An Access file is shown from a copy in the cache: its own folder is
    // the one the user knows.
    const QString shown = m_access.accessPath().isEmpty() ? m_store->databasePath() : m_access.accessPath();
    return QFileInfo(shown).absolutePath();
}

void MainWindow::createDatabase()
{
    // A name not taken yet: a database is never made over a file.
    const QDir folder(shownFileFolder());
    QString proposed = folder.filePath(QStringLiteral("Nomirad.mdb"));
    // Tries "Nomirad 2.mdb", "Nomirad 3.mdb" and so on until a name is free, and stops after 999.
    // The name is just a proposal, and the user may type another.
    for (int n = 2; QFileInfo::exists(proposed) && n < 1000; ++n)
        proposed = folder.filePath(QStringLiteral("Nomirad %1.mdb").arg(n));
    // The usual question about overwriting is turned off, because a file already there is not
    // overwritten and a "yes" could not be honoured.
    QString path = QFileDialog::getSaveFileName(this, tr("Создать базу контактов"), proposed,
                                                tr("База контактов (*.mdb);;Все файлы (*)"), nullptr,
                                                QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return;
    // The suffix is added when the typed name has none: "Friends" becomes "Friends.mdb", while
    // "Friends.db" stays as it is. This must come before the creation, which has to check the
    // final name.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".mdb");
    createContactDatabase(path); // never over a file that is there
    switchDatabase(path);
}

void MainWindow::openDatabase()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Открыть базу контактов"), shownFileFolder(),
                                                      tr("База контактов (*.mdb *.sqlite *.db);;Все файлы (*)"));
    if (!path.isEmpty())
        switchDatabase(path);
}

// Moves the whole window to another database. If the user chooses to stay with a pending change,
// it returns with nothing altered. The read-only state is set before the store switches, and the
// controls are refilled from the new table before the view, the sync and the birthday reminder
// turn to it.
void MainWindow::switchDatabase(const QString &path)
{
    // What was typed is saved first, or the user says what becomes of it.
    if (!settlePendingChange())
        return;
    if (isJetFile(path)) {
        const QString copy = m_access.open(path, this);
        m_store->connection()->setReadOnly(true);
        m_store->switchTo(copy);
        // Asked from the event loop, after the rest of this method has shown the file. The answer
        // may call switchDatabase again, which would otherwise run inside this unfinished call.
        QMetaObject::invokeMethod(this, ErrorBoundary::guarded([this] { offerConversion(); }), Qt::QueuedConnection);
    } else {
        // Leaving an Access file means closing its copy and lifting the read-only state that came
        // with it. Without an Access file the state is left as it was.
        if (!m_access.accessPath().isEmpty()) {
            m_access.close();
            m_store->connection()->setReadOnly(false);
        }
        m_store->switchTo(path);
    }
    m_undo->history().clear(); // its steps were the other file's
    browsePage()->fillNicknames();
    editorPage()->copyGroupPickList();
    showDatabaseInUse();
    m_view->reload();
    // The path passed in is remembered, not the copy's, so for an Access file it is the user's own
    // file.
    rememberDatabase(path);
    m_sync->start();
    m_birthdays->look();
}

// One text serves both for adding the mark to the title and for cutting it off, its leading space
// included. The two places must go on sharing it, or the mark would not be found again.
QString MainWindow::readOnlyMark()
{
    return tr(" [только чтение]");
}

void MainWindow::offerConversion()
{
    // Calls to this are often queued, and another database may have been opened by the time it
    // runs. An empty path means there is no Access file to convert.
    if (m_access.accessPath().isEmpty())
        return;
    QMessageBox question(QMessageBox::Question, QStringLiteral("Nomirad"),
                         tr("«%1» — база контактов Access, из Windows-версии программы. Nomirad показывает её "
                            "только для чтения.")
                             .arg(QDir::toNativeSeparators(m_access.accessPath())),
                         QMessageBox::NoButton, this);
    // The message contains a path chosen by the user, which must not be read as markup.
    question.setTextFormat(Qt::PlainText);
    question.setInformativeText(tr("Преобразовать её в базу Nomirad, в которой контакты можно менять? Файл Access "
                                   "останется рядом нетронутым, под именем «%1».")
                                    .arg(QFileInfo(keptAccessFileName(m_access.accessPath())).fileName()));
    QPushButton *convert = question.addButton(tr("Преобразовать"), QMessageBox::AcceptRole);
    question.addButton(tr("Только просмотр"), QMessageBox::RejectRole);
    question.setDefaultButton(convert);
    question.exec();
    if (question.clickedButton() != convert)
        return;
    const QString converted = m_access.convert();
    // The read-only state belonged to the Access copy, so it is lifted before the converted
    // database is opened through the ordinary switch, which also settles pending changes and
    // refills the window.
    m_store->connection()->setReadOnly(false);
    switchDatabase(converted);
}

// Marks and locks the window only; the connection's own state is set by the callers or the store.
// Calling it twice is harmless for the title, which gets the mark once, and for the grid, which
// remembers its edit triggers at the first lock.
void MainWindow::showReadOnly()
{
    if (!windowTitle().endsWith(readOnlyMark()))
        setWindowTitle(windowTitle() + readOnlyMark());
    browsePage()->lockFields();
    editorPage()->lockGrid();
}

// Asks what to do after the database file was removed or replaced under the open connection.
// Reopening is offered only if a file now lies at that path. If the user declines, or reopening
// fails, the window goes on read-only with the data it already has.
void MainWindow::answerReplacedFile()
{
    const QString path = m_store->connection()->absolutePath();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Nomirad"),
                    tr("Файл базы контактов «%1» удалён или заменён другим, пока Nomirad работал с ним.").arg(path),
                    QMessageBox::NoButton, this);
    box.setTextFormat(Qt::PlainText);
    QPushButton *reopen = nullptr;
    if (QFileInfo(path).isFile()) {
        box.setInformativeText(tr("Откройте файл, который лежит по этому пути сейчас (несохранённые "
                                  "изменения останутся в окне), или работайте дальше с тем, что уже "
                                  "открыто, только для чтения."));
        reopen = box.addButton(tr("Открыть заново"), QMessageBox::AcceptRole);
    } else {
        box.setInformativeText(tr("Nomirad работает дальше с тем, что уже открыто, только для чтения."));
    }
    box.addButton(tr("Только чтение"), QMessageBox::RejectRole);
    box.exec();
    // The pointer is null when no file was there to reopen, hence the first test. A failed run
    // falls through to the read-only branch below.
    if (reopen && box.clickedButton() == reopen && ErrorBoundary::run([this] { reopenDatabase(); }))
        return;
    if (m_store->contacts()->isActive()) {
        m_store->contacts()->keepWorkingOnReplacedFile();
        showReadOnly();
    }
}

// Reads the file afresh without losing what is being typed. The pending change is taken out first,
// because reopening replaces the rows it belongs to, and it is put back on success and on failure
// alike. On success that comes last, after the nicknames and the pick list are refilled. The error
// is thrown on, so that answerReplacedFile can fall back to read-only.
void MainWindow::reopenDatabase()
{
    const PendingChange pending = takePendingChange(*m_store->contacts());
    try {
        m_store->reopen();
    } catch (...) {
        restorePendingChange(*m_store->contacts(), pending);
        throw;
    }
    browsePage()->fillNicknames();
    editorPage()->copyGroupPickList();
    if (m_store->connection()->isReadOnly())
        showReadOnly();
    restorePendingChange(*m_store->contacts(), pending);
}

// The common answer to contacts added or removed outside the grid: by the sync, an import, an
// undo, the trash or a merge. The reopening comes first, so the view and the birthday look work
// from the new rows.
void MainWindow::showAddedContacts()
{
    reopenDatabase();
    m_view->reload();
    m_birthdays->look();
}

void MainWindow::openComingBirthdays()
{
    // The search reads the file by its path, so an edit still held in the window would be missed.
    // If posting fails, the error leaves the method before any dialog opens.
    m_store->postPending(); // a date just typed counts
    const QString path = m_store->connection()->absolutePath();
    const QDate today = m_birthdays->today();
    std::vector<ComingBirthday> found;
    runWithProgress(this, tr("Поиск ближайших дней рождения…"), [&](WorkControl &control) {
        found = comingBirthdaysInFile(path, today, ComingBirthdaysDialog::Days, &control.cancelled);
    });
    ComingBirthdaysDialog dialog(found, this);
    connect(&dialog, &ComingBirthdaysDialog::contactChosen, this,
            ErrorBoundary::guarded([this](qint64 rowId) { showContact(rowId); }));
    placeOverMainWindow(&dialog, this);
    dialog.exec();
}

// Makes the contact with this row id the current one, reading its row from the file first if
// asked. A row id of 0 stands for no contact. If the id is not among the rows, the current contact
// stays as it is.
void MainWindow::goToContact(qint64 rowId, bool readAgain)
{
    DataSet *contacts = m_store->contacts();
    if (!rowId || !contacts->isActive())
        return;
    for (int row = 0; row < contacts->rowCount(); ++row)
        if (contacts->rowIdAt(row) == rowId) {
            if (readAgain)
                contacts->readAgain(row);
            contacts->moveToRow(row);
            return;
        }
}

// While a contact is being edited the command reads plain "Отменить" and is enabled even with an
// empty history. Otherwise it names the next step, and it is disabled when there is none.
void MainWindow::showUndoState()
{
    const DataSet *contacts = m_store->contacts();
    const bool typing = contacts->isActive() && contacts->isEditing();
    const QString next = m_undo->history().next();
    m_ui->undoAction->setEnabled(typing || !next.isEmpty());
    m_ui->undoAction->setText(typing || next.isEmpty() ? tr("Отменить") : tr("Отменить %1").arg(next));
}

void MainWindow::openTrash()
{
    m_store->postPending();
    sqlite3 *db = m_store->connection()->handle();
    TrashDialog dialog(db, m_store->contacts()->tableName(), m_store->connection()->isReadOnly(), this);
    // Each restored contact gets its undo step at once, but the table is reopened a single time,
    // after the dialog closes, however many were restored.
    bool restored = false;
    connect(&dialog, &TrashDialog::restored, this,
            [this, &restored](qint64 rowId, qint64 itemId, LeftBecause why, const QString &nick) {
                m_undo->restored(rowId, itemId, why, nick);
                restored = true;
            });
    placeOverMainWindow(&dialog, this);
    dialog.exec();
    if (restored)
        showAddedContacts();
}

// Searches the file and shows the groups found. The search opens the file by path on a connection
// of its own, so the pending edit must be posted for it to be seen. The dialog then merges through
// the store's connection. Every merge is recorded for undo as it happens, and the window is
// refreshed once at the end if there was at least one.
void MainWindow::openDuplicates()
{
    m_store->postPending();
    const QString path = m_store->connection()->absolutePath();
    const QDate today = m_birthdays->today();
    std::vector<DuplicateGroup> groups;
    runWithProgress(this, tr("Поиск дубликатов…"),
                    [&](WorkControl &control) { groups = findDuplicatesInFile(path, today, &control); });
    DuplicatesDialog dialog(m_store->connection()->handle(), std::move(groups), m_store->connection()->isReadOnly(),
                            this);
    bool merged = false;
    connect(&dialog, &DuplicatesDialog::merged, this,
            [this, &merged](qint64 rowId, const ContactRecord &before, const ContactRecord &after,
                            const std::vector<qint64> &items) {
                m_undo->merged(rowId, before, after, items);
                merged = true;
            });
    placeOverMainWindow(&dialog, this);
    dialog.exec();
    if (merged)
        showAddedContacts();
}

void MainWindow::openContactCard()
{
    m_store->postPending(); // what was just typed is in the card
    DataSet *contacts = m_store->contacts();
    const int row = contacts->currentRow();
    // With no open table or no current row there is no contact to show, and rowIdAt must not be
    // asked for a row out of range.
    if (!contacts->isActive() || row < 0 || row >= contacts->rowCount())
        return;
    const qint64 rowId = contacts->rowIdAt(row);
    sqlite3 *db = m_store->connection()->handle();
    ContactTable table(db);
    ContactRecord original;
    if (!table.read(rowId, original))
        throw AppError(tr("Контакта уже нет в файле: его удалили в другом месте."));
    ContactCardDialog card(original, m_store->connection()->isReadOnly(), this);
    placeOverMainWindow(&card, this);
    // Each pass shows the same card again with what was typed still in it. The loop ends when the
    // card is cancelled, accepted without changes or written. Since original stays as first read,
    // a later attempt is compared with it anew and the question is asked again if the contact
    // still differs.
    while (card.exec() == QDialog::Accepted && card.isChanged()) {
        const ContactRecord changed = card.record();
        // The contact is read again within the transaction that writes it, so the comparison and
        // the write rest on the same state of the file.
        SqliteTransaction write(db);
        ContactRecord now;
        const bool there = table.read(rowId, now);
        if (!there || now != original) {
            // Changed meanwhile (a sync, another program): what was typed
            // in the card stays in it until the user says.
            const auto answer =
                QMessageBox::question(this, tr("Nomirad"),
                                      there ? tr("Контакт «%1» изменили в другом месте, пока была открыта карточка. "
                                                 "Записать карточку поверх этих изменений?")
                                                  .arg(original[ContactField::Nickname])
                                            : tr("Контакт «%1» удалили в другом месте, пока была открыта карточка. "
                                                 "Записать его снова?")
                                                  .arg(original[ContactField::Nickname]));
            if (answer != QMessageBox::Yes)
                continue;
        }
        if (there)
            table.update(rowId, changed);
        else
            table.insert(changed);
        ContactRecord written;
        table.read(rowId, written);
        write.commit();
        // The step's "before" is the contact as found just now, not as the card first read it.
        // Undoing a card written over someone else's change therefore brings that change back.
        if (there)
            m_undo->cardSaved(rowId, now, written);
        contacts->readAgain(row);
        return;
    }
}

// Used by the birthday reminder and its dialog, which may act while the window is in the tray. The
// search is closed before the row is looked for, because the contact may not be among the matches
// the list is narrowed to.
void MainWindow::showContact(qint64 rowId)
{
    m_tray->showFromTray();
    closeSearch();
    m_ui->pageControl->setCurrentWidget(browsePage());
    DataSet *contacts = m_store->contacts();
    if (!contacts->isActive())
        return;
    for (int row = 0; row < contacts->recordCount(); ++row)
        if (contacts->rowIdAt(row) == rowId) {
            contacts->moveToRow(row);
            break;
        }
}

// With the line already open this just returns the focus to it and selects its text, so that
// typing starts a new search.
void MainWindow::openSearch()
{
    showSearchBar(true);
    m_searchBar->setFocus(Qt::ShortcutFocusReason);
    m_searchBar->selectAll();
}

void MainWindow::closeSearch()
{
    // Every contact again, still on the one that was current.
    m_view->search(QString());
    {
        // The view has already been told to show every contact. Without the blocker, clearing the
        // line would send textChanged and search a second time.
        const QSignalBlocker quiet(m_searchBar);
        m_searchBar->clear();
    }
    showSearchBar(false);
    if (m_ui->pageControl->currentWidget() == browsePage())
        browsePage()->form().nicknameList->setFocus();
    else
        editorPage()->form().grid->setFocus();
}

// Makes or takes back the space for the search line. The early return matters: the height is added
// relative to the present one, so a second call for the same state would make the window grow
// again.
void MainWindow::showSearchBar(bool shown)
{
    if (m_searchBar->isVisible() == shown)
        return;
    // The line goes between the pages and the status bar, and the window
    // grows by its height: nothing else moves.
    const int grow = shown ? SearchBar::Height : -SearchBar::Height;
    QWidget *client = m_ui->client;
    const QSize least(client->minimumWidth(), client->minimumHeight() + grow);
    // Worked out before the least size changes, because activating the layout may already make the
    // window taller and the line's height would then count twice.
    const int height = this->height() + grow;
    client->setMinimumSize(least);
    layout()->activate(); // the window's least size follows before it is resized
    // A maximized or full-screen window keeps its size, and the line's space then comes out of the
    // room shared by the pages.
    if (!isMaximized() && !isFullScreen())
        resize(width(), height);
    const QRect status = m_room->designOf(statusPanels()).translated(0, grow);
    m_room->place(statusPanels(), status);
    // The line ends one pixel above the status bar. If it were 24 high and the bar's new top were
    // 400, it would start at 400 - 24 - 1 = 375.
    m_room->place(m_searchBar, QRect(0, status.y() - SearchBar::Height - 1, least.width(), SearchBar::Height));
    m_searchBar->setVisible(shown);
}

void MainWindow::goToFirstMatch()
{
    DataSet *contacts = m_store->contacts();
    if (contacts->isActive() && contacts->recordCount() > 0)
        contacts->first();
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    // Once the window is on the screen, the editor page is drawn off it
    // while the program waits for the user, so that showing it the first
    // time costs what any repaint does.
    if (!m_editorPagePrepared) {
        // Set before the timer fires, so further repaints in the meantime do not queue the work
        // again. The page is the timer's context, so the call is dropped if the page is destroyed
        // first.
        m_editorPagePrepared = true;
        QTimer::singleShot(0, editorPage(),
                           ErrorBoundary::guarded([page = editorPage()] { page->prepareFirstShowing(); }));
    }
}

// The second half of the start, after loadLayout: it relies on m_access and on the grid's pick
// list set there. The options are loaded first, since the window's position depends on one of
// them.
void MainWindow::finishCreation()
{
    // The window starts where it can be seen: whole at the design place,
    // somewhere on a screen at a remembered one.
    const auto onWorkArea = qScopeGuard([this] { placeAtStart(this, inEffect(m_options, Option::saveposition)); });
    loadStartupOptions(m_options, [this] { loadWindowPosition(this, inEffect(m_options, Option::saveposition)); });
    m_language.load();
    browsePage()->fillNicknames();
    m_sort.load();
    editorPage()->copyGroupPickList();
    if (!m_access.accessPath().isEmpty())
        QMetaObject::invokeMethod(this, ErrorBoundary::guarded([this] { offerConversion(); }), Qt::QueuedConnection);
    // These calls are queued, so they run from the event loop in the order posted, once the
    // window's creation has returned.
    QMetaObject::invokeMethod(this, ErrorBoundary::guarded([this] { m_sync->start(); }), Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, ErrorBoundary::guarded([this] { m_birthdays->look(); }), Qt::QueuedConnection);
}

// Takes over the options dialog, made elsewhere, and ties it to the options, the sync and the
// reminder. The dialog is first filled with the present values and then set to follow changes. To
// be called once, since each call would add another set of connections.
void MainWindow::adoptOptionsDialog(OptionsDialog *dialog)
{
    m_optionsDialog = dialog;
    connect(dialog, &OptionsDialog::syncClicked, this,
            ErrorBoundary::guarded([this, dialog] { m_sync->openAccount(dialog); }));
    connect(dialog, &OptionsDialog::okClicked, this,
            ErrorBoundary::guarded([this, dialog] { m_birthdays->setDaysAhead(dialog->pickedBirthdayDays()); }));
    m_optionCommands = new OptionCommands(m_options, m_language, m_sort, dialog, this);
    connect(m_tray, &TrayResidency::optionItemClicked, this,
            ErrorBoundary::guarded([this](Option option) { m_optionCommands->toggleFromTray(option); }));
    connect(m_optionCommands, &OptionCommands::minimizeToTrayTaken, m_tray, &TrayResidency::setMinimizeToTray);
    dialog->showOptions(m_options, m_language, m_sort);
    dialog->observe(m_options, m_language, m_sort);
    ErrorBoundary::run([this] { m_tray->applyTaskbarRule(); });
}

void MainWindow::openOptions()
{
    // The number of days is kept by the reminder and not in m_options, which the dialog observes,
    // so it is fetched at each opening.
    if (m_optionsDialog)
        m_optionsDialog->showBirthdayDays(m_birthdays->daysAhead());
    showOverWindow(m_optionsDialog);
}

// A dialog not adopted yet is null, and its menu command then does nothing.
void MainWindow::showOverWindow(FixedDialog *dialog)
{
    if (!dialog)
        return;
    placeOverMainWindow(dialog, this);
    dialog->showModal();
}

void MainWindow::adoptAboutBox(AboutBox *about)
{
    m_about = about;
}

void MainWindow::openAbout()
{
    showOverWindow(m_about);
}

// Posts the change being typed and returns true once none is pending, whether saved or given up.
// False means the user wants to stay, and the callers then drop what they were about to do. Saving
// again simply goes round the loop, with the reason of the newest failure in the question. An
// error that is not an AppError is passed on to the caller.
bool MainWindow::settlePendingChange()
{
    for (;;) {
        QString why;
        try {
            m_store->postPending();
            return true;
        } catch (const AppError &e) {
            why = e.message();
        }
        const ThreeWayAnswer answer =
            ask(this, {why + tr("\n\nСохранить изменения ещё раз, отказаться от них или остаться в программе?"),
                       {},
                       tr("Сохранить ещё раз"),
                       tr("Не сохранять"),
                       tr("Остаться")});
        if (answer == ThreeWayAnswer::GiveUp) {
            m_store->contacts()->cancel();
            return true;
        }
        if (answer == ThreeWayAnswer::HoldBack)
            return false;
    }
}

void MainWindow::changeEvent(QEvent *event)
{
    // While this window has the focus, tooltips come after 300 ms and stay
    // 5 s; another window of the program taking the focus puts back what
    // was in force. A modal dialog over it or another program changes
    // nothing.
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow() && !m_leftForModalDialog) {
            m_savedHintHidePause = HintManager::hintHidePause();
            m_savedHintPause = HintManager::hintPause();
            HintManager::setHintHidePause(5000);
            HintManager::setHintPause(300);
        } else if (isActiveWindow()) {
            // Back from a modal dialog. The window's own pauses were left in force when it opened,
            // so saving them now would lose the values to be put back later.
            m_leftForModalDialog = false;
        } else if (QWidget *other = QApplication::activeWindow()) {
            if (other->isModal())
                m_leftForModalDialog = true;
            else {
                HintManager::setHintHidePause(m_savedHintHidePause);
                HintManager::setHintPause(m_savedHintPause);
            }
        }
    }
    QMainWindow::changeEvent(event);
}

// Runs both at the end of the session and when the display is lost. It catches every standard
// exception, where settlePendingChange catches AppError and asks, and it emits sessionEnded
// whether or not the change was saved.
void MainWindow::endWithSession()
{
    // What was typed is kept if it can be; the session is never held up,
    // so a post that fails is let go without a question.
    try {
        m_store->postPending();
    } catch (const std::exception &e) {
        qWarning("Nomirad: the pending change could not be saved at the end of the session: %s", e.what());
    }
    emit sessionEnded();
}

// For the third of 120 contacts with two selected, the panels read "3/120" and "Выделено 2".
void MainWindow::showContactPicked(int number, int count, int selected)
{
    statusPanels()->setPanelText(0, QStringLiteral("%1/%2").arg(number).arg(count));
    statusPanels()->setPanelText(1, tr("Выделено %1").arg(selected));
}

void MainWindow::showPosition(int number, int count)
{
    statusPanels()->setPanelText(0, QStringLiteral("%1/%2").arg(number).arg(count));
    statusPanels()->setPanelText(1, tr("Выделено: 0"));
}

void MainWindow::showHint(const QString &hint)
{
    statusPanels()->setPanelText(2, hint);
}

// The order of the steps matters. Going to the tray is decided first, so nothing is asked or saved
// for a window that merely hides. The pending change comes next, as the user may still choose to
// stay. The position is saved only when the closing is certain, and closed is emitted just for a
// real close.
void MainWindow::closeEvent(QCloseEvent *event)
{
    // With closetray on the window goes to the tray instead.
    if (!m_tray->allowClose()) {
        event->ignore();
        return;
    }
    // Nothing typed is lost: a pending change is posted before the window
    // closes; if that fails, the user says what becomes of it.
    if (!settlePendingChange()) {
        event->ignore();
        return;
    }
    // A store that cannot be written costs the remembered position, not the
    // way out of the program: the error is shown and the window closes.
    ErrorBoundary::run([this] { saveWindowPosition(this, inEffect(m_options, Option::saveposition)); });
    event->accept();
    emit closed();
}
