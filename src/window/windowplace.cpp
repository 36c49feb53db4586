#include "windowplace.h"
#include "desktop/windowframe.h"
#include "settings/settingtable.h"

#include <QWidget>

void loadWindowPosition(QWidget *window, bool saveposition)
{
    if (!saveposition)
        return;
    // Positions are the frame's, so what is stored is what comes back.
    const int left = readIntegerSetting(Setting::Left), top = readIntegerSetting(Setting::Top);
    // The frame's size, kept beside its place; none stored, or less than
    // the design size, leaves the design size.
    const QSize frame(readIntegerSetting(Setting::Width), readIntegerSetting(Setting::Height));
    WindowFrame::place(window, [window, left, top, frame] {
        if (frame.width() > 0 && frame.height() > 0) {
            const QMargins m = WindowFrame::margins(window);
            window->resize(frame.grownBy(-m).expandedTo(window->minimumSize()));
        }
        // As it was kept: the screen edges are for the user's moves.
        WindowFrame::restoreTo(window, QPoint(left, top));
    });
}

void saveWindowPosition(QWidget *window, bool saveposition)
{
    if (!saveposition)
        return;
    const QRect frame = WindowFrame::geometry(window);
    writeSetting(Setting::Left, QString::number(frame.left()));
    writeSetting(Setting::Top, QString::number(frame.top()));
    // A maximized window keeps the size it comes back to.
    const QSize size = (window->isMaximized() || window->isFullScreen())
                           ? window->normalGeometry().size().grownBy(WindowFrame::margins(window))
                           : frame.size();
    writeSetting(Setting::Width, QString::number(size.width()));
    writeSetting(Setting::Height, QString::number(size.height()));
}
