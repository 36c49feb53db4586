#pragma once
#include <QString>

class QWidget;

// A warning that asks the user to go on, give up what they did, or hold
// back; the first is the default, Escape and closing the box the last.
struct ThreeWayQuestion {
    QString text; // plain text: it may quote what the user typed
    QString informative;
    QString goOn;
    QString giveUp;
    QString holdBack;
};
enum class ThreeWayAnswer { GoOn, GiveUp, HoldBack };

ThreeWayAnswer ask(QWidget *parent, const ThreeWayQuestion &question);
