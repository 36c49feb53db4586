/*
 * Fills the dialog with the searched paths and a suggested folder, and turns each button press
 * into a stored choice. Nothing is created or imported here: choice() and folder() only report the
 * answer. Paths are shown with the system's separators and go back to forward slashes in folder().
 */
#include "firststartdialog.h"
#include "ui_firststartdialog.h"

#include <QDir>
#include <QFileDialog>

FirstStartDialog::FirstStartDialog(const QStringList &lookedAt, const QString &folder, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::FirstStartDialog>())
{
    m_ui->setupUi(this);
    QStringList places;
    for (const QString &path : lookedAt)
        places << QStringLiteral("  • ") + QDir::toNativeSeparators(path);
    m_ui->messageLabel->setText(tr("Базы контактов нет: Nomirad искал её здесь:\n%1\n\n"
                                   "Создайте пустую базу или новую базу из файла другой программы "
                                   "(vCard .vcf или CSV).")
                                    .arg(places.join(QLatin1Char('\n'))));
    m_ui->folderEdit->setText(QDir::toNativeSeparators(folder));
    // The choice is stored before accept() or reject() closes the dialog, so it is set by the time
    // exec() returns. Escape or the window's close button does not pass here and leaves the
    // initial Quit.
    const auto choose = [this](Choice choice) {
        m_choice = choice;
        choice == Choice::Quit ? reject() : accept();
    };
    connect(m_ui->createButton, &QPushButton::clicked, this, [choose] { choose(Choice::Create); });
    connect(m_ui->importButton, &QPushButton::clicked, this, [choose] { choose(Choice::Import); });
    connect(m_ui->quitButton, &QPushButton::clicked, this, [choose] { choose(Choice::Quit); });
    connect(m_ui->folderButton, &QPushButton::clicked, this, &FirstStartDialog::pickFolder);
}

FirstStartDialog::~FirstStartDialog() = default;

QString FirstStartDialog::folder() const
{
    return QDir::fromNativeSeparators(m_ui->folderEdit->text());
}

void FirstStartDialog::pickFolder()
{
    const QString picked = QFileDialog::getExistingDirectory(this, tr("Папка новой базы контактов"), folder());
    // Cancelling the picker gives an empty string; the field then keeps its path.
    if (!picked.isEmpty())
        m_ui->folderEdit->setText(QDir::toNativeSeparators(picked));
}
