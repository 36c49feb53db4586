#include "codepagedialog.h"
#include "desktop/errorboundary.h"
#include "ui_codepagedialog.h"

#include <QDir>
#include <QPushButton>

CodePageDialog::CodePageDialog(const QString &fileName, Preview preview, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CodePageDialog>()), m_preview(std::move(preview))
{
    m_ui->setupUi(this);
    m_ui->messageLabel->setText(tr("«%1» сделан в Access 97: его текст хранится в кодировке той Windows, в которой "
                                   "его вели. Выберите кодировку, в которой имена ниже читаются правильно.")
                                    .arg(QDir::toNativeSeparators(fileName)));
    m_ui->codePageBox->addItem(tr("Windows-1251 (кириллица)"), QByteArray("CP1251"));
    m_ui->codePageBox->addItem(tr("Windows-1252 (западноевропейская)"), QByteArray("CP1252"));
    m_ui->codePageBox->addItem(tr("CP866 (DOS, кириллица)"), QByteArray("CP866"));
    m_ui->codePageBox->addItem(QStringLiteral("KOI8-R"), QByteArray("KOI8-R"));
    connect(m_ui->codePageBox, &QComboBox::currentIndexChanged, this,
            ErrorBoundary::guarded([this] { showPreview(); }));
    connect(m_ui->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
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
    table->setRowCount(int(std::max<qsizetype>(0, rows.size() - 1)));
    table->setColumnCount(rows.isEmpty() ? 0 : int(rows.front().size()));
    if (!rows.isEmpty())
        table->setHorizontalHeaderLabels(rows.front());
    for (int row = 1; row < rows.size(); ++row)
        for (int column = 0; column < rows[row].size(); ++column)
            table->setItem(row - 1, column, new QTableWidgetItem(rows[row][column]));
}
