#pragma once
#include <QWidget>

class QLabel;

// The splash form: a borderless form holding one picture. Start-up creates
// and destroys it without ever showing it.
class SplashForm : public QWidget {
    Q_OBJECT
public:
    explicit SplashForm(QWidget *parent = nullptr);
    QLabel *picture = nullptr;
};
