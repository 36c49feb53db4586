#pragma once

class QObject;
class QAccessibleInterface;
class QString;

// The list box as assistive technology sees it: a list whose items are its
// rows, each named by its text. Items are made when a screen reader asks for
// them, so a list of a million names costs nothing until then.
QAccessibleInterface *listBoxAccessibleFactory(const QString &className, QObject *object);
