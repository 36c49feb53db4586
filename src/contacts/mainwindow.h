#pragma once
#include <QMainWindow>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QTabWidget;
class ApplicationHints;
class Connection;
class DataSet;
class DataSource;
class DbComboBox;
class DbGrid;
class DbNavigator;
class PageControl;
class DbEdit;
class DbMemo;
class FieldLink;
class ListBox;
class StatusBar;
class TrayIcon;
class UnopenedTable;

// The main window: the browse page with the nickname list and the chosen
// contact's fields, the editor page, the status bar, the main menu, and the
// contact store it owns.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Loading the stored layout: the tray start-up event, then the database.
    // A connection error ends start-up and propagates; other errors of the
    // store are shown and the window is created all the same.
    void loadLayout();
    // The creation step: options, the nickname list, the editor's last step.
    void FormCreate();

    // Handlers.
    void ListBox1Click();
    void ApplicationEvents1Hint(const QString &hint);
    void PageControl1Change();
    void DBGrid1DrawColumnCell(const QRect &rect, int dataColumn, const QString &fieldName, int state);
    void DBGrid1ColExit();
    void DBGrid1KeyPress(QChar &key);
    void N2Click();
    void CoolTrayIcon1Startup(bool &showMainForm);
    void N10Click();
    void N11Click();
    void N13Click();

    // Whether the tray start-up event asked for the window to be shown.
    bool showMainForm() const { return m_showMainForm; }

    // Components.
    QMenuBar *MainMenu1 = nullptr;
    QAction *N1 = nullptr, *N2 = nullptr, *N3 = nullptr, *N4 = nullptr, *N5 = nullptr, *N6 = nullptr,
            *N7 = nullptr, *N8 = nullptr, *N9 = nullptr, *N25 = nullptr;
    DataSource *DataSource1 = nullptr;
    UnopenedTable *Table1 = nullptr;
    UnopenedTable *Query1 = nullptr;
    ApplicationHints *ApplicationEvents1 = nullptr;
    StatusBar *StatusBar1 = nullptr;
    PageControl *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    DbMemo *DBMemo1 = nullptr;
    DbEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr, *DBEdit5 = nullptr,
           *DBEdit6 = nullptr, *DBEdit7 = nullptr, *DBEdit8 = nullptr;
    DbComboBox *DBComboBox1 = nullptr;
    ListBox *ListBox1 = nullptr;
    QLabel *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr, *Image4 = nullptr, *Image5 = nullptr,
           *Image6 = nullptr, *Image7 = nullptr;
    Connection *ADOConnection1 = nullptr;
    DataSet *ADOTable1 = nullptr;
    DbComboBox *FEditor = nullptr;
    TrayIcon *CoolTrayIcon1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *N10 = nullptr, *N11 = nullptr, *N12 = nullptr, *N13 = nullptr, *N14 = nullptr, *Windows1 = nullptr,
            *N15 = nullptr, *N16 = nullptr, *N17 = nullptr, *N18 = nullptr, *N19 = nullptr, *N20 = nullptr,
            *N21 = nullptr, *N22 = nullptr, *N23 = nullptr, *N24 = nullptr, *English1 = nullptr;
    DbGrid *DBGrid1 = nullptr;
    DbNavigator *DBNavigator1 = nullptr;

signals:
    // The window has closed: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow();
    void buildMainMenu();
    void buildBrowsePage();
    void buildStore();
    void buildTrayMenu();
    void readOptions();
    void FormClose();
    void buildEditorPage();
    void linkControls();
    void bindControls();
    void giveGroupColumnItsPickList();
    void copyGroupPickList();
    void fillNicknameList();
    QList<FieldLink *> fieldLinks() const;

    bool m_showMainForm = true;
};
