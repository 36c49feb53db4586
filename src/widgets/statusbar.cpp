#include "statusbar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

StatusBar::StatusBar(QWidget *parent) : QWidget(parent)
{
}

void StatusBar::addPanel(int width, Qt::Alignment alignment, const QString &text)
{
    m_panels.push_back({width, alignment, text});
    update();
}

void StatusBar::setPanelText(int index, const QString &text)
{
    if (index < 0 || index >= m_panels.size() || m_panels[index].text == text)
        return;
    m_panels[index].text = text;
    update(panelRect(index));
}

QRect StatusBar::panelRect(int index) const
{
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += m_panels[i].width;
    const bool last = index == m_panels.size() - 1;
    const int width = last ? std::max(m_panels[index].width, this->width() - left) : m_panels[index].width;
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
