#include "roomtogrow.h"

#include <QEvent>
#include <QWidget>
#include <cmath>

QRect grownGeometry(const QRect &design, const GrowthShare &share, const QSize &extra)
{
    // Negative room counts as none, so a control never shrinks below its design size for positive
    // shares.
    const auto part = [](double fraction, int room) { return int(std::floor(fraction * std::max(room, 0))); };
    const int left = part(share.left, extra.width()), top = part(share.top, extra.height());
    // The right and bottom edges are shares too, so neighbours stay flush.
    const int right = part(share.left + share.width, extra.width());
    const int bottom = part(share.top + share.height, extra.height());
    // With 5 extra pixels split half and half, the left control grows by 2, and the right one
    // moves by 2 and grows by 3.
    return QRect(design.x() + left, design.y() + top, design.width() + right - left, design.height() + bottom - top);
}

RoomToGrow::RoomToGrow(QWidget *client) : QObject(client), m_client(client)
{
    client->installEventFilter(this);
}

void RoomToGrow::share(QWidget *control, GrowthShare share)
{
    // The design place must be recorded before the next line moves the control.
    m_controls.push_back({control, control->geometry(), share});
    control->setGeometry(grownGeometry(control->geometry(), share, extra()));
}

void RoomToGrow::place(QWidget *control, const QRect &design)
{
    // A control never given to share() is left untouched.
    for (Control &known : m_controls)
        if (known.widget == control) {
            known.design = design;
            control->setGeometry(grownGeometry(design, known.share, extra()));
            return;
        }
}

QRect RoomToGrow::designOf(QWidget *control) const
{
    for (const Control &known : m_controls)
        if (known.widget == control)
            return known.design;
    return QRect();
}

QSize RoomToGrow::extra() const
{
    return m_client->size() - m_client->minimumSize();
}

void RoomToGrow::apply()
{
    const QSize room = extra();
    for (const Control &control : m_controls)
        if (control.widget)
            control.widget->setGeometry(grownGeometry(control.design, control.share, room));
    emit laidOut(room);
}

bool RoomToGrow::eventFilter(QObject *watched, QEvent *event)
{
    // The client already has its new size when this event arrives, so extra() is up to date.
    if (watched == m_client && event->type() == QEvent::Resize)
        apply();
    return QObject::eventFilter(watched, event);
}
