#pragma once

class QWidget;

// Puts a top-level window above the others or back among them, without
// hiding, re-creating or moving it. Nothing happens when it already has
// the asked-for layer.
void setStayOnTop(QWidget *window, bool onTop);
bool isStayOnTop(const QWidget *window);
