#pragma once
#include <QObject>
#include <QPointer>
#include "dataset.h"


// Connects data-aware controls to a data set. With automatic edit on,
// typing into an editable bound control puts the data set into edit mode.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(const QString &name, QObject *parent = nullptr);
    void setDataSet(DataSet *dataSet) { m_dataSet = dataSet; }
    DataSet *dataSet() const { return m_dataSet; }
    void setAutoEdit(bool on) { m_autoEdit = on; }
    bool autoEdit() const { return m_autoEdit; }

    // Called before a control writes what the user typed.
    void startEditing();

private:
    QPointer<DataSet> m_dataSet;
    bool m_autoEdit = true;
};
