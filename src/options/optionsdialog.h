#pragma once
#include <QDialog>

// The options dialog, "Настройки".
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OptionsDialog(QWidget *parent = nullptr);
};
