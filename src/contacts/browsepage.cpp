#include "browsepage.h"
#include "data/dataset.h"
#include "data/datasource.h"
#include "desktop/errorboundary.h"
#include "desktop/pictures.h"
#include "ui_browsepage.h"
#include "widgets/fieldlink.h"

BrowsePage::BrowsePage(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::BrowsePage>())
{
    m_ui->setupUi(this);
    m_ui->nicknameList->setRowHeight(13);
    Pictures::applyNamedPictures(this);
    connect(m_ui->nicknameList, &ListBox::picked, this, ErrorBoundary::guarded([this] { pickContact(); }));
}

BrowsePage::~BrowsePage() = default;

QList<FieldLink *> BrowsePage::fieldLinks() const
{
    // In the order their errors are reported.
    const Ui::BrowsePage &f = *m_ui;
    return {f.familyEdit->link(), f.nameEdit->link(),  f.patronymicEdit->link(), f.mobileEdit->link(),
            f.homePhoneEdit->link(), f.mailEdit->link(), f.icqEdit->link(),      f.addressMemo->link(),
            f.birthdayEdit->link(), f.groupFilter->link()};
}

void BrowsePage::attach(DataSource *source)
{
    m_source = source;
    for (FieldLink *link : fieldLinks())
        link->setDataSource(source);
}

void BrowsePage::bindFields()
{
    for (FieldLink *link : fieldLinks())
        ErrorBoundary::run([link] { link->bind(); });
}

void BrowsePage::fillNicknames()
{
    DataSet *contacts = m_source->dataSet();
    const int n = contacts->recordCount();
    for (int i = 0; i < n; ++i) {
        m_ui->nicknameList->addItem(contacts->fieldText(1));
        contacts->next();
    }
}

void BrowsePage::pickContact()
{
    // The caret, not the selection: a Ctrl-click that clears a name's
    // selection still makes that contact current.
    const int i = m_ui->nicknameList->itemIndex();
    m_source->dataSet()->setRecNo(i + 1);
    emit contactPicked(i + 1, m_ui->nicknameList->count(), m_ui->nicknameList->selCount());
}
