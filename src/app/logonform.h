#pragma once
#include <QWidget>

class QLabel;

// The splash form: a borderless form holding one picture. Start-up creates
// and destroys it without ever showing it.
class TfmLogon : public QWidget {
    Q_OBJECT
public:
    explicit TfmLogon(QWidget *parent = nullptr);
    QLabel *Image1 = nullptr;
};
