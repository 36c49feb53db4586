/*
 * Keeps a vertical header as wide as the widest of its three marks, measured on the first
 * sizeHint() and held in m_hint until the font or style changes.
 */
#include "rowmarkerheader.h"

#include <QEvent>
#include <QStyleOptionHeader>

RowMarkerHeader::RowMarkerHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent) {}

QSize RowMarkerHeader::sizeHint() const
{
    // An empty size means not yet measured.
    if (m_hint.isEmpty()) {
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.section = 0;
        int width = 0;
        for (const QString &mark : {QStringLiteral("▶"), QStringLiteral("I"), QStringLiteral("*")}) {
            option.text = mark;
            width =
                std::max(width, style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this).width());
        }
        m_hint = QSize(width, defaultSectionSize());
    }
    return m_hint;
}

void RowMarkerHeader::changeEvent(QEvent *event)
{
    // The old measure is dropped before the base class handles the change, so a layout that it
    // starts measures afresh.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_hint = QSize();
    QHeaderView::changeEvent(event);
}
