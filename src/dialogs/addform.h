/*
 * Declares a plain dialog that adds only its constructor to QDialog.
 */
#pragma once
#include <QDialog>

class TfmAdd : public QDialog {
    Q_OBJECT
public:
    explicit TfmAdd(QWidget *parent = nullptr);
};
