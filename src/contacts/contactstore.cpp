// The contact store of the main window: the connection to "Nomirad.mdb" in
// the current directory, the table "Nomirad" on it, and the data source the
// window's data-aware controls are bound through.
#include "mainwindow.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/datasource.h"
#include "widgets/dbcontrols.h"
#include "desktop/errorboundary.h"
#include "widgets/fieldlink.h"
#include "desktop/trayicon.h"
#include "data/unopenedtable.h"

void TForm1::buildStore()
{
    ADOConnection1 = new Connection(QStringLiteral("ADOConnection1"), this);
    ADOConnection1->setFileName(QStringLiteral("Nomirad.mdb"));
    ADOTable1 = new DataSet(QStringLiteral("ADOTable1"), this);
    ADOTable1->setConnection(ADOConnection1);
    ADOTable1->setTableName(QStringLiteral("Nomirad"));
    DataSource1 = new DataSource(QStringLiteral("DataSource1"), this);
    DataSource1->setDataSet(ADOTable1);
    // Configured but never opened; they raise the data layer's errors.
    Table1 = new UnopenedTable(QStringLiteral("Table1"), QStringLiteral("default.DB"), this);
    Query1 = new UnopenedTable(QStringLiteral("Query1"), QString(), this);
}

void TForm1::linkControls()
{
    const struct {
        FieldLink *link;
        const char *field;
    } bindings[] = {
        {DBEdit1->link(), "Family"},   {DBEdit2->link(), "Name"},    {DBEdit3->link(), "Lastname"},
        {DBEdit4->link(), "Mobile"},   {DBEdit8->link(), "HomePhone"}, {DBEdit5->link(), "Mail"},
        {DBEdit6->link(), "ICQ"},      {DBMemo1->link(), "Adress"},  {DBEdit7->link(), "Date"},
        {DBComboBox1->link(), "Group"}, {FEditor->link(), "group"},
    };
    for (const auto &b : bindings) {
        b.link->setDataSource(DataSource1);
        b.link->setFieldName(QString::fromLatin1(b.field));
    }
}

QList<FieldLink *> TForm1::fieldLinks() const
{
    return {DBEdit1->link(), DBEdit2->link(), DBEdit3->link(), DBEdit4->link(), DBEdit8->link(), DBEdit5->link(),
            DBEdit6->link(), DBMemo1->link(), DBEdit7->link(), DBComboBox1->link(), FEditor->link()};
}

void TForm1::loadLayout()
{
    // The tray icon's start-up event comes first while the layout loads;
    // it decides whether the window will be shown.
    m_showMainForm = CoolTrayIcon1->startup();

    ADOConnection1->open(); // a failure here ends start-up
    if (!ErrorBoundary::run([this] { ADOTable1->open(); }))
        return;
    giveGroupColumnItsPickList();
    bindControls();
}

void TForm1::bindControls()
{
    for (FieldLink *link : fieldLinks())
        ErrorBoundary::run([link] { link->bind(); });
}
