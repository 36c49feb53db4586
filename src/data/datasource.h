#pragma once
#include "dataset.h"

#include <QObject>
#include <QPointer>
#include <vector>

// What a data source tells each control bound through it.
class DataLink {
public:
    virtual ~DataLink() = default;
    virtual void recordChanged() = 0; // the current record moved or changed
    virtual void activeChanged() = 0; // the data set opened or closed
};

// Connects data-aware controls to a data set. Typing into an editable
// bound control puts the data set into edit mode (automatic edit).
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(const QString &name, QObject *parent = nullptr);
    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const { return m_dataSet; }

    // Called before a control writes what the user typed.
    void startEditing();

    // The controls' field links follow the current record through here: one
    // connection to the data set, however many controls there are, keeps a
    // long run of record moves cheap.
    void addLink(DataLink *link);
    void removeLink(DataLink *link);

private:
    void notifyLinks(void (DataLink::*event)());
    QPointer<DataSet> m_dataSet;
    std::vector<DataLink *> m_links;
};
