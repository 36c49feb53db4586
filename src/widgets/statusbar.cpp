#include "statusbar.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The panels are drawn, not widgets: a screen reader hears them as the
// status bar's name, the texts in their order.
QAccessibleInterface *statusBarAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("StatusBar") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::StatusBar);
    return nullptr;
}

} // namespace

StatusBar::StatusBar(QWidget *parent) : QWidget(parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(statusBarAccessibleFactory);
        return true;
    }();
    Q_UNUSED(accessible);
}

void StatusBar::nameForScreenReaders()
{
    QStringList texts;
    for (const Panel &panel : m_panels)
        if (!panel.text.isEmpty())
            texts << panel.text;
    setAccessibleName(texts.join(QStringLiteral(", ")));
}

namespace {
// The text's room inside a panel: its frame, the gap to the next one, and
// the margins the text is drawn with.
constexpr int TextRoom = 2 + 3 + 3 + 2;
} // namespace

void StatusBar::addPanel(int width, Qt::Alignment alignment, const QString &text)
{
    Panel panel{width, width, alignment, text};
    panel.shown = widthFor(panel);
    m_panels.push_back(panel);
    nameForScreenReaders();
    update();
}

int StatusBar::widthFor(const Panel &panel) const
{
    return std::max(panel.width, fontMetrics().horizontalAdvance(panel.text) + TextRoom);
}

void StatusBar::setPanelText(int index, const QString &text)
{
    if (index < 0 || index >= m_panels.size() || m_panels[index].text == text)
        return;
    Panel &panel = m_panels[index];
    panel.text = text;
    nameForScreenReaders();
    const int shown = widthFor(panel);
    if (shown == panel.shown) {
        update(panelRect(index));
        return;
    }
    panel.shown = shown; // the panels after it move
    update();
}

void StatusBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        for (Panel &panel : m_panels)
            panel.shown = widthFor(panel);
        update();
    }
}

QRect StatusBar::panelRect(int index) const
{
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += m_panels[i].shown;
    const bool last = index == m_panels.size() - 1;
    const int width = last ? std::max(m_panels[index].shown, this->width() - left) : m_panels[index].shown;
    return QRect(left, 0, width, height());
}

void StatusBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    for (int i = 0; i < m_panels.size(); ++i) {
        // A sunken frame two pixels in from its neighbours, as status panels are drawn.
        const QRect r = panelRect(i).adjusted(0, 2, -2, 0);
        painter.setPen(shadow);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(light);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect textRect = r.adjusted(3, 1, -3, 0);
        painter.drawText(textRect, int(m_panels[i].alignment | Qt::AlignVCenter),
                         fontMetrics().elidedText(m_panels[i].text, Qt::ElideRight, textRect.width()));
    }
}
