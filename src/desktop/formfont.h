#pragma once

class QWidget;

// The forms' font: MS Sans Serif at 8 points, as the 11 pixels it is at
// 96 dots per inch, so the forms' pixel layouts hold on every screen.
// Without it, a font of the same widths stands in.
void useFormFont(QWidget *form);
