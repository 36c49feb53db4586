#pragma once
#include "data/datasource.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

// Binds one control to one field of a data source's data set, found by
// name regardless of case. It tells the control when to show the field
// anew, and writes what the user typed back into the record. A hidden
// control is brought up to date when it is shown, so a long run of record
// moves costs nothing on screen.
class FieldLink : public QObject, public DataLink {
    Q_OBJECT
public:
    FieldLink(QWidget *control, std::function<void(const QString &)> show);
    ~FieldLink() override;

    void setDataSource(DataSource *source);
    void setFieldName(const QString &name);
    QString fieldName() const { return m_fieldName; }
    // The control's name in messages; its object name when not set.
    void setMessageName(const QString &name) { m_messageName = name; }
    QString messageName() const;

    // Finds the field in the open data set; throws the field-not-found error
    // naming the control when the table lacks it.
    void bind();
    QString text() const;
    void write(const QString &text); // throws; the control shows the field again
    void refresh();
    bool eventFilter(QObject *watched, QEvent *event) override;

    // From the data source.
    void recordChanged() override;
    void activeChanged() override;

private:
    DataSet *dataSet() const;
    QWidget *m_control;
    std::function<void(const QString &)> m_show;
    QPointer<DataSource> m_source;
    QString m_fieldName;
    QString m_messageName;
    int m_field = -1;
    bool m_stale = false;
};
