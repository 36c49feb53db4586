#pragma once
#include <QWidget>

class DataSet;
class DataSource;
class QToolButton;

// A data navigator with the insert, delete, post and cancel buttons, each
// enabled exactly when its operation applies. Delete asks first.
class DbNavigator : public QWidget {
    Q_OBJECT
public:
    explicit DbNavigator(QWidget *parent = nullptr);
    void setDataSource(DataSource *source);
    QToolButton *insertButton() const { return m_insert; }
    QToolButton *deleteButton() const { return m_delete; }
    QToolButton *postButton() const { return m_post; }
    QToolButton *cancelButton() const { return m_cancel; }
    void updateButtons();

private:
    QToolButton *addButton(const QString &picture, const QString &hint, void (DbNavigator::*action)());
    void insert();
    void remove();
    void post();
    void cancel();
    DataSource *m_source = nullptr;
    QToolButton *m_insert, *m_delete, *m_post, *m_cancel;
};

// Deletes the current record once the user has said OK to «Удалить запись?».
void removeAfterAsking(DataSet *dataSet, QWidget *window);
