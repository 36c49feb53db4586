/*
 * Works out the centred top left corner from two frames, then moves the dialog's frame there.
 */
#include "dialogplacement.h"
#include "desktop/windowframe.h"

#include <QWidget>

QPoint centerOnMainWindow(const QRect &mainWindowFrame, const QSize &dialogFrame)
{
    const auto centred = [](int start, int length, int dialogLength) {
        // Start 0, length 100 and dialogLength 51 give 24.5, so 24; halving as integers would give
        // 25.
        return int(double(start) + double(length) / 2.0 - double(dialogLength) / 2.0); // truncates toward zero
    };
    return {centred(mainWindowFrame.left(), mainWindowFrame.width(), dialogFrame.width()),
            centred(mainWindowFrame.top(), mainWindowFrame.height(), dialogFrame.height())};
}

void placeOverMainWindow(QWidget *dialog, QWidget *mainWindow)
{
    WindowFrame::place(dialog, [dialog, mainWindow] {
        const QRect dialogFrame = WindowFrame::geometry(dialog);
        const QPoint target = centerOnMainWindow(WindowFrame::geometry(mainWindow), dialogFrame.size());
        // Keeps the measured left, so only the top changes here.
        WindowFrame::moveTo(dialog, QPoint(dialogFrame.left(), target.y()));
        WindowFrame::moveTo(dialog, QPoint(target.x(), target.y()));
    });
}
