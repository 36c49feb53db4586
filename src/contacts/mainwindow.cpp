#include "mainwindow.h"
#include "desktop/applicationhints.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/datasource.h"
#include "widgets/dbcontrols.h"
#include "desktop/errorboundary.h"
#include "widgets/listbox.h"
#include "widgets/menustyle.h"
#include "widgets/pagecontrol.h"
#include "desktop/pictures.h"
#include "widgets/statusbar.h"
#include "data/unopenedtable.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QTabWidget>

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    buildWindow();
    buildStore();
    buildMainMenu();
    buildTrayMenu();
    buildBrowsePage();
    buildEditorPage();
    linkControls();
}

TForm1::~TForm1() = default;

void TForm1::buildWindow()
{
    setWindowTitle(QStringLiteral("Nomirad_"));
    // Single border, minimize but no maximize button, not resizable.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(Pictures::icon(QStringLiteral("nomirad")));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    setFont(font);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(320, 324);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(203, 125);

    PageControl1 = new PageControl(QStringLiteral("PageControl1"), client);
    PageControl1->setGeometry(0, 0, 321, 305);
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Просмотр"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Редактор"));

    StatusBar1 = new StatusBar(QStringLiteral("StatusBar1"), client);
    StatusBar1->setGeometry(0, 324 - 17, 320, 17);
    StatusBar1->addPanel(45, Qt::AlignHCenter, QStringLiteral("33/48"));
    StatusBar1->addPanel(80, Qt::AlignLeft, QStringLiteral("Веделено: 0"));
    StatusBar1->addPanel(50, Qt::AlignLeft);

    FEditor = new DbComboBox(QStringLiteral("FEditor"), client);
    FEditor->setGeometry(232, 0, 73, 21);
    FEditor->addItems({QStringLiteral("Основная"), QStringLiteral("Работа"), QStringLiteral("Семья"),
                       QStringLiteral("Друзья")});
    FEditor->hide();

    ApplicationEvents1 = new ApplicationHints(QStringLiteral("ApplicationEvents1"), this);
    connect(ApplicationEvents1, &ApplicationHints::hintChanged, this,
            ErrorBoundary::guarded([this](const QString &hint) { ApplicationEvents1Hint(hint); }));
}

void TForm1::buildMainMenu()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MenuStyle::apply(MainMenu1);
    ApplicationEvents1->watchMenuBar(MainMenu1);

    const auto item = [](QAction *action, const QString &name, const QString &hint) {
        action->setObjectName(name);
        action->setStatusTip(hint);
        return action;
    };
    const auto submenu = [&](const QString &caption, const QString &name, const QString &hint) {
        QMenu *menu = MainMenu1->addMenu(caption);
        menu->setObjectName(name + QStringLiteral("Menu"));
        MenuStyle::apply(menu);
        ApplicationEvents1->watchMenu(menu);
        item(menu->menuAction(), name, hint);
        return menu;
    };

    QMenu *file = submenu(QStringLiteral("&Файл"), QStringLiteral("N1"), QStringLiteral("Работа с файлами"));
    N1 = file->menuAction();
    N9 = item(file->addAction(QStringLiteral("Создать")), QStringLiteral("N9"), QStringLiteral("Создать базу данных"));
    N3 = item(file->addAction(QStringLiteral("Открыть")), QStringLiteral("N3"), QStringLiteral("Открыть базу данных"));
    N5 = item(file->addAction(QStringLiteral("Экспорт")), QStringLiteral("N5"),
              QStringLiteral("Вывод выбраных записей в *.txt файл"));
    // "Создать" would make a table the program never opens, with an index on
    // a field it does not define; it is not offered.
    N9->setEnabled(false);
    N3->setEnabled(false);
    N5->setEnabled(false);
    N7 = item(file->addSeparator(), QStringLiteral("N7"), QString());
    N2 = item(file->addAction(Pictures::icon(QStringLiteral("exit")), QStringLiteral("Выход")), QStringLiteral("N2"),
              QStringLiteral("Выход из программы"));
    connect(N2, &QAction::triggered, this, ErrorBoundary::guarded([this] { N2Click(); }));

    QMenu *program = submenu(QStringLiteral("&Nomirad"), QStringLiteral("N4"), QStringLiteral("Меню Nomirad"));
    N4 = program->menuAction();
    N6 = item(program->addAction(Pictures::icon(QStringLiteral("tools")), QStringLiteral("Параметры")),
              QStringLiteral("N6"), QStringLiteral("Настройки программы"));

    QMenu *help = submenu(QStringLiteral("?"), QStringLiteral("N25"), QString());
    N25 = help->menuAction();
    N8 = item(help->addAction(QStringLiteral("&О программе")), QStringLiteral("N8"),
              QStringLiteral("Информация о программе"));
}

namespace {

QLabel *picture(const QString &name, const QString &icon, QWidget *parent, int top)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(4, top, 25, 25);
    label->setPixmap(Pictures::pixmap(icon, QSize(25, 25), parent->devicePixelRatioF()));
    return label;
}

} // namespace

void TForm1::buildBrowsePage()
{
    GroupBox1 = new QGroupBox(QStringLiteral("Данные"), TabSheet1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(132, 0, 179, 273);

    DBComboBox1 = new DbComboBox(QStringLiteral("DBComboBox1"), TabSheet1);
    DBComboBox1->setGeometry(4, 0, 121, 21);
    DBComboBox1->addItem(QString());
    DBComboBox1->setStatusTip(QStringLiteral("Группы записей"));
    DBComboBox1->setEnabled(false);

    ListBox1 = new ListBox(QStringLiteral("ListBox1"), TabSheet1);
    ListBox1->setGeometry(4, 24, 121, 249);
    ListBox1->setRowHeight(13);
    connect(ListBox1, &ListBox::picked, this, ErrorBoundary::guarded([this] { ListBox1Click(); }));

    const auto edit = [this](DbEdit *&control, const QString &name, int top, const QString &hint, bool readOnly) {
        control = new DbEdit(name, GroupBox1);
        control->setGeometry(32, top, 137, 21);
        control->setStatusTip(hint);
        control->setReadOnly(readOnly);
    };
    edit(DBEdit1, QStringLiteral("DBEdit1"), 16, QStringLiteral("Фамилия"), true);
    edit(DBEdit2, QStringLiteral("DBEdit2"), 40, QStringLiteral("Имя"), true);
    edit(DBEdit3, QStringLiteral("DBEdit3"), 64, QStringLiteral("Очество"), true);
    edit(DBEdit4, QStringLiteral("DBEdit4"), 88, QStringLiteral("Сотовый номер"), false);
    edit(DBEdit8, QStringLiteral("DBEdit8"), 112, QStringLiteral("Домашний номер"), true);
    edit(DBEdit5, QStringLiteral("DBEdit5"), 136, QStringLiteral("Почтовый адрес"), true);
    edit(DBEdit6, QStringLiteral("DBEdit6"), 160, QStringLiteral("Номер ICQ"), true);
    DBMemo1 = new DbMemo(QStringLiteral("DBMemo1"), GroupBox1);
    DBMemo1->setGeometry(32, 184, 137, 57);
    DBMemo1->setStatusTip(QStringLiteral("Домашний адрес"));
    DBMemo1->setReadOnly(true);
    edit(DBEdit7, QStringLiteral("DBEdit7"), 244, QStringLiteral("День рождения"), true);

    Image1 = picture(QStringLiteral("Image1"), QStringLiteral("persons"), GroupBox1, 16);
    Image2 = picture(QStringLiteral("Image2"), QStringLiteral("mobile"), GroupBox1, 88);
    Image3 = picture(QStringLiteral("Image3"), QStringLiteral("deskphone"), GroupBox1, 112);
    Image4 = picture(QStringLiteral("Image4"), QStringLiteral("email"), GroupBox1, 136);
    Image5 = picture(QStringLiteral("Image5"), QStringLiteral("icq"), GroupBox1, 160);
    Image6 = picture(QStringLiteral("Image6"), QStringLiteral("house"), GroupBox1, 184);
    Image7 = picture(QStringLiteral("Image7"), QStringLiteral("party"), GroupBox1, 240);

    // Tab order: the list side first, then the fields in their stored order.
    QWidget::setTabOrder(GroupBox1, DBComboBox1);
    QWidget::setTabOrder(DBComboBox1, ListBox1);
    QWidget *order[] = {DBMemo1, DBEdit1, DBEdit2, DBEdit3, DBEdit5, DBEdit6, DBEdit7, DBEdit8, DBEdit4};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm1::N2Click()
{
    // "Выход" ends the program, as the tray's "Закрыть" does.
    N10Click();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Nothing typed is lost: a pending change is posted before the window
    // closes; if the post fails, its error is shown and the window stays.
    const bool posted = ErrorBoundary::run([this] {
        if (ADOTable1->isActive())
            ADOTable1->checkBrowseMode();
    });
    if (!posted) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
    emit closed();
}
