#pragma once
#include <QDialog>

class AddContactDialog : public QDialog {
    Q_OBJECT
public:
    explicit AddContactDialog(QWidget *parent = nullptr);
};
