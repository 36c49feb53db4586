#pragma once
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

// How much of the room a window has beyond its design size a control takes:
// shares of the extra width and height by which it moves (left, top) and
// grows (width, height). {0, 0, 1, 1} grows with the window; {0, 1, 1, 0}
// keeps to its bottom edge and grows wider.
struct GrowthShare {
    double left = 0, top = 0, width = 0, height = 0;
};

// A control's place in a window with `extra` room beyond its design size.
// Shares of odd pixels are rounded down, so two controls that split the
// room half and half meet without a gap.
QRect grownGeometry(const QRect &design, const GrowthShare &share, const QSize &extra);

// The controls of a window laid out at fixed places in its design size,
// each given a share of the room beyond it when the window grows.
class RoomToGrow : public QObject {
    Q_OBJECT
public:
    // Watches `client`, whose design size is its minimum size.
    explicit RoomToGrow(QWidget *client);
    // Takes the control's present geometry as its design place.
    void share(QWidget *control, GrowthShare share);
    // Gives the control another design place (a control shown or moved
    // by the program) and lays it out in the room there is now.
    void place(QWidget *control, const QRect &design);
    QRect designOf(QWidget *control) const;
    // The room beyond the design size now.
    QSize extra() const;
    // Lays every control out again (after the design size has changed).
    void apply();

signals:
    // Every control is at its place for the room there is now: what a
    // share cannot say (a picture shown only once there is room) follows.
    void laidOut(QSize extra);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Control {
        QPointer<QWidget> widget;
        QRect design;
        GrowthShare share;
    };
    QWidget *m_client;
    std::vector<Control> m_controls;
};
