#pragma once
#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class FirstStartDialog;
}

// Shown when no contact database is found: says where the program looked
// and offers to create an empty one, to make one from a file of another
// program, or to quit.
class FirstStartDialog : public QDialog {
    Q_OBJECT
public:
    enum class Choice { Create, Import, Quit };

    FirstStartDialog(const QStringList &lookedAt, const QString &folder, QWidget *parent = nullptr);
    ~FirstStartDialog() override;
    const Ui::FirstStartDialog &form() const { return *m_ui; }

    Choice choice() const { return m_choice; }
    // Where the new database goes.
    QString folder() const;

private:
    void pickFolder();
    std::unique_ptr<Ui::FirstStartDialog> m_ui;
    Choice m_choice = Choice::Quit;
};
