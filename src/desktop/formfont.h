#pragma once

class QWidget;

// The forms' font: MS Sans Serif at 8 points, as the 11 pixels it is at
// 96 dots per inch, so the forms' pixel layouts hold on every screen. A
// desktop without it substitutes its own sans serif at that size.
void useFormFont(QWidget *form);
