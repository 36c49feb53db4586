// The browse page: the nickname list, filled once at creation, and the
// click that makes a contact current and reports it in the status bar.
#include "mainwindow.h"
#include "data/dataset.h"
#include "widgets/listbox.h"
#include "widgets/statusbar.h"

void TForm1::FormCreate()
{
    readOptions();
    fillNicknameList();
    copyGroupPickList();
}

void TForm1::fillNicknameList()
{
    // Relies on the table standing on its first record, as it does right
    // after opening; leaves it on the last one.
    const int n = ADOTable1->recordCount();
    if (n <= 0)
        return;
    for (int i = 0; i < n; ++i) {
        ListBox1->addItem(ADOTable1->fieldText(1));
        ADOTable1->next();
    }
}

void TForm1::ListBox1Click()
{
    // The caret, not the selection: a Ctrl-click that clears a name's
    // selection still makes that contact current.
    const int i = ListBox1->itemIndex();
    ADOTable1->setRecNo(i + 1);
    StatusBar1->setPanelText(0, QStringLiteral("%1/%2").arg(i + 1).arg(ListBox1->count()));
    StatusBar1->setPanelText(1, QStringLiteral("Выделено %1").arg(ListBox1->selCount()));
}

void TForm1::ApplicationEvents1Hint(const QString &hint)
{
    StatusBar1->setPanelText(2, hint);
}
