#pragma once
#include "options/languagechoice.h"
#include "options/options.h"
#include "options/sortchoice.h"
#include "window/trayresidency.h"
#include "exchangeui/accessview.h"

#include <QMainWindow>
#include <memory>

class AboutBox;
class FixedDialog;
class ApplicationHints;
class OptionCommands;
class OptionsDialog;
class SessionEnd;
class BrowsePage;
class ContactStore;
class EditorPage;
class StatusBar;
class ContactView;
class SearchBar;
class ChangeUndo;
class ContactSync;
class BirthdayReminder;
class ContactTransfer;
class RoomToGrow;
namespace Ui {
class MainWindow;
}

// The main window: a frame of menu bar, pages and status bar that owns the
// program's collaborators and wires them: the contact store, the browse and
// editor pages, the options in force and the tray residency.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Loading the stored layout: the tray's start-up decision, then the
    // database. A connection error ends start-up and propagates; other
    // errors of the store are shown and the window is made all the same.
    void loadLayout();
    // The creation step: the options, the nickname list, the editor's last step.
    void finishCreation();
    // How the tray's start-up decision has the window start.
    TrayResidency::Start startMode() const { return m_startMode; }
    bool startsShown() const { return m_startMode != TrayResidency::Start::Hidden; }
    // The options dialog's creation step: it takes the options in force and
    // follows them, the taskbar rule is applied, and the dialog and the
    // tray's option items start to act.
    void adoptOptionsDialog(OptionsDialog *dialog);
    OptionCommands *optionCommands() const { return m_optionCommands; }
    // "Параметры": the dialog centred over the window, shown modally.
    void openOptions();
    void adoptAboutBox(AboutBox *about);
    // "О программе": the About box centred over the window, shown modally.
    void openAbout();
    // «Ближайшие дни рождения…»
    void openComingBirthdays();
    // The current contact's whole card; what is saved there is written
    // as a post is, refused when the contact changed meanwhile unless the
    // user says to write over it.
    void openContactCard();
    // The window on the screen, on this contact.
    void showContact(qint64 rowId);
    BirthdayReminder *birthdays() const { return m_birthdays; }

    const Ui::MainWindow &form() const { return *m_ui; }
    ContactStore &store() const { return *m_store; }
    BrowsePage *browsePage() const;
    EditorPage *editorPage() const;
    StatusBar *statusPanels() const;
    TrayResidency &tray() const { return *m_tray; }
    ApplicationHints &hints() const { return *m_hints; }
    Options &options() { return m_options; }
    LanguageChoice &language() { return m_language; }
    ContactView &view() const { return *m_view; }
    ContactSync &sync() const { return *m_sync; }
    ChangeUndo &undo() const { return *m_undo; }
    // «Корзина…»: what left the table, to bring back or let go.
    void openTrash();
    // «Найти дубликаты…»: the file searched off the window's thread, then
    // the groups found, to merge or to keep apart.
    void openDuplicates();

signals:
    // The window has closed: the program ends.
    void closed();
    // The session is ending: the program ends at once, without closing.
    void sessionEnded();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The constructor's steps, in their order.
    void layOutWindow();
    void styleMenus();
    void createTrayAndItsCompanions();
    void attachPages();
    void createViewAndSearch();
    void connectCommands();
    void showContactPicked(int number, int count, int selected);
    void showPosition(int number, int count);
    void showHint(const QString &hint);
    void endWithSession();
    // A dialog centred over this window, shown modally.
    void showOverWindow(FixedDialog *dialog);
    // Posts what is pending before the window closes; when that fails the
    // user chooses: save again, discard the change, or stay (false).
    bool settlePendingChange();
    // Nothing can be typed where nothing can be saved, and the caption says why.
    void showReadOnly();
    static QString readOnlyMark();
    // The database's path names another file now: the user chooses to open
    // it, or to go on reading what is open.
    void answerReplacedFile();
    void reopenDatabase();
    // "Создать" and "Открыть": the window works on another file from now on.
    void createDatabase();
    void openDatabase();
    // The folder of the file shown (an Access file's own, not its copy's).
    QString shownFileFolder() const;
    void switchDatabase(const QString &path);
    // Which file is in use, and whether it takes changes.
    void showDatabaseInUse();
    // The status bar's tooltip: the file in use, and how its sync goes.
    void showDatabaseTip();
    // An Access file is shown read-only: the user may convert it.
    void offerConversion();
    // Contacts were added to the file: the list, the fields and the grid show them.
    void showAddedContacts();
    void openSearch();
    void closeSearch();
    void goToFirstMatch();
    void showSearchBar(bool shown);
    // The contact of that id current (read again first, when asked).
    void goToContact(qint64 rowId, bool readAgain);
    // The undo command names what it would take back.
    void showUndoState();

    std::unique_ptr<Ui::MainWindow> m_ui;
    Options m_options;
    LanguageChoice m_language;
    SortChoice m_sort;
    ContactStore *m_store;
    ApplicationHints *m_hints;
    TrayResidency *m_tray;
    SessionEnd *m_sessionEnd;
    OptionsDialog *m_optionsDialog = nullptr;
    AboutBox *m_about = nullptr;
    // The tooltip timing in force when the window was last activated.
    int m_savedHintPause = 0;
    int m_savedHintHidePause = 0;
    bool m_leftForModalDialog = false;
    bool m_editorPagePrepared = false;
    ContactView *m_view = nullptr;
    SearchBar *m_searchBar = nullptr;
    RoomToGrow *m_room = nullptr;
    ContactTransfer *m_transfer = nullptr;
    ContactSync *m_sync = nullptr;
    ChangeUndo *m_undo = nullptr;
    BirthdayReminder *m_birthdays = nullptr;
    AccessView m_access;
    OptionCommands *m_optionCommands = nullptr;
    TrayResidency::Start m_startMode = TrayResidency::Start::Shown;
};
