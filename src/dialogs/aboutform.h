/*
 * Declares a plain dialog that adds only its constructor to QDialog.
 */
#pragma once
#include <QDialog>

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget *parent = nullptr);
};
