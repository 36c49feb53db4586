/*
 * Declares a plain dialog that adds only a constructor to QDialog.
 */
#pragma once
#include <QDialog>

class TfmSetup : public QDialog {
    Q_OBJECT
public:
    explicit TfmSetup(QWidget *parent = nullptr);
};
