#include "aboutbox.h"
#include "aboutlinks.h"
#include "desktop/readablecolour.h"
#include "desktop/resources.h"
#include "ui_aboutbox.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrlQuery>

AboutBox::AboutBox(QWidget *parent) : FixedDialog(parent), m_ui(std::make_unique<Ui::AboutBox>())
{
    m_ui->setupUi(this);
    fixLayout();
    ensureResources();
    m_ui->picture->setPixmap(QPixmap(QStringLiteral(":/pictures/about.jpg")));
    m_ui->webLink->setText(AboutLinks::WebAddress);
    m_ui->mailLink->setText(AboutLinks::MailAddress);
    m_ui->authorLabel->setText(m_ui->authorLabel->text() + AboutLinks::Author);
    // Labels take the size of their text.
    for (QLabel *label :
         {m_ui->titleLabel, m_ui->versionCaption, m_ui->authorLabel, m_ui->webLink, m_ui->mailLink, m_ui->versionLabel})
        label->adjustSize();
    for (QLabel *link : {m_ui->webLink, m_ui->mailLink})
        link->installEventFilter(this);
    keepLinksReadable();
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::accept);
    m_ui->closeButton->setFocus();
}

AboutBox::~AboutBox() = default;

QUrl AboutBox::webTarget()
{
    return QUrl(AboutLinks::WebAddress);
}

QUrl AboutBox::mailTarget()
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(AboutLinks::MailAddress);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Nomirad >> ")); // the trailing blank too
    url.setQuery(query);
    return url;
}

void AboutBox::underline(QLabel *label, bool on)
{
    QFont font = label->font();
    font.setUnderline(on);
    label->setFont(font);
}

bool AboutBox::eventFilter(QObject *watched, QEvent *event)
{
    const bool web = watched == m_ui->webLink, mail = watched == m_ui->mailLink;
    if (event->type() == QEvent::MouseMove && (web || mail)) {
        underline(static_cast<QLabel *>(watched), true);
    } else if (event->type() == QEvent::MouseButtonRelease && (web || mail)
               && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Nothing is said when the desktop has no program for it.
        QDesktopServices::openUrl(web ? webTarget() : mailTarget());
        return true;
    }
    return FixedDialog::eventFilter(watched, event);
}

void AboutBox::keepLinksReadable()
{
    // The links are pure blue, as drawn, wherever that reads; on a dark
    // palette a lighter blue.
    const QColor colour = readableOn(QColor(0, 0, 255), palette().color(QPalette::Window));
    for (QLabel *link : {m_ui->webLink, m_ui->mailLink})
        link->setStyleSheet(QStringLiteral("font-size: 13px; color: %1;").arg(colour.name()));
}

void AboutBox::changeEvent(QEvent *event)
{
    FixedDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        keepLinksReadable();
}

void AboutBox::mouseMoveEvent(QMouseEvent *event)
{
    // Only the bare box clears the underline: a move over a control, even
    // one that lets the move through to the box, leaves it.
    if (!childAt(event->position().toPoint())) {
        underline(m_ui->webLink, false);
        underline(m_ui->mailLink, false);
    }
    FixedDialog::mouseMoveEvent(event);
}
