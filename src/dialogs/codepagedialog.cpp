/*
 * Lets the user choose a text encoding by looking at sample names decoded with it. Each choice
 * passes the encoding's name to the caller's preview function, and the rows that come back fill
 * the table. After the dialog is accepted, the caller reads the choice from codePage().
 */
#include "codepagedialog.h"
#include "desktop/errorboundary.h"
#include "ui_codepagedialog.h"

#include <QDir>
#include <QPushButton>

CodePageDialog::CodePageDialog(const QString &fileName, Preview preview, QWidget *parent, Source source,
                               const QByteArray &likely)
    : QDialog(parent), m_ui(std::make_unique<Ui::CodePageDialog>()), m_preview(std::move(preview))
{
    m_ui->setupUi(this);
    const QString shown = QDir::toNativeSeparators(fileName);
    m_ui->messageLabel->setText(
        source == Source::Access97
            ? tr("«%1» сделан в Access 97: его текст хранится в кодировке той Windows, в которой "
                 "его вели. Выберите кодировку, в которой имена ниже читаются правильно.")
                  .arg(shown)
            : tr("Текст файла «%1» не в кодировке UTF-8: его, видимо, сохранили в Windows или DOS. Выберите "
                 "кодировку, в которой имена ниже читаются правильно.")
                  .arg(shown));
    // The second argument is the name that codePage() returns and the preview receives; the
    // visible text is only for the user.
    m_ui->codePageBox->addItem(tr("Windows-1251 (кириллица)"), QByteArray("CP1251"));
    m_ui->codePageBox->addItem(tr("Windows-1252 (западноевропейская)"), QByteArray("CP1252"));
    m_ui->codePageBox->addItem(tr("CP866 (DOS, кириллица)"), QByteArray("CP866"));
    m_ui->codePageBox->addItem(QStringLiteral("KOI8-R"), QByteArray("KOI8-R"));
    // findData() gives -1 for an encoding not in the list, and the box then keeps its current
    // entry.
    if (const int at = m_ui->codePageBox->findData(likely); at >= 0)
        m_ui->codePageBox->setCurrentIndex(at);
    // Connected only after the box is filled and preset, as those steps change the index too; the
    // call at the end then draws the first preview once.
    connect(m_ui->codePageBox, &QComboBox::currentIndexChanged, this,
            ErrorBoundary::guarded([this] { showPreview(); }));
    connect(m_ui->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    showPreview();
}

CodePageDialog::~CodePageDialog() = default;

QByteArray CodePageDialog::codePage() const
{
    return m_ui->codePageBox->currentData().toByteArray();
}

void CodePageDialog::showPreview()
{
    const QList<QStringList> rows = m_preview(codePage());
    QTableWidget *table = m_ui->previewTable;
    table->clear();
    // The first row holds the column headings, so 4 rows make 3 table rows. With no rows at all,
    // the 0 keeps the count from becoming -1.
    table->setRowCount(int(std::max<qsizetype>(0, rows.size() - 1)));
    table->setColumnCount(rows.isEmpty() ? 0 : int(rows.front().size()));
    if (!rows.isEmpty())
        table->setHorizontalHeaderLabels(rows.front());
    // Starts after the headings, so row 1 of the data lands in table row 0. The table takes
    // ownership of each item.
    for (int row = 1; row < rows.size(); ++row)
        for (int column = 0; column < rows[row].size(); ++column)
            table->setItem(row - 1, column, new QTableWidgetItem(rows[row][column]));
}
