/*
 * Passes a data set's signals on to the registered links and brings the data set into an editing
 * state before a control writes. Switching data sets drops the old connections first; it sends the
 * links no event by itself.
 */
#include "datasource.h"
#include "dataset.h"

#include <algorithm>
#include <QCoreApplication>

DataSource::DataSource(const QString &name, QObject *parent) : QObject(parent)
{
    setObjectName(name);
}

void DataSource::startEditing()
{
    if (!m_dataSet)
        return;
    if (m_dataSet->isActive() && !m_dataSet->canModify())
        m_dataSet->fail(QCoreApplication::translate("Database", "База контактов открыта только для чтения"));
    // A data set in Insert is already editing and is left alone; an inactive one skips edit() and
    // ends in the failure below.
    if (m_dataSet->state() == DataSet::State::Browse)
        m_dataSet->edit();
    if (!m_dataSet->isEditing())
        m_dataSet->fail(QStringLiteral("Dataset not in edit or insert mode"));
}

void DataSource::setDataSet(DataSet *dataSet)
{
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (!dataSet)
        return;
    connect(dataSet, &DataSet::currentChanged, this, [this] { notifyLinks(&DataLink::recordChanged); });
    connect(dataSet, &DataSet::rowChanged, this, [this](int row) {
        if (m_dataSet && row == m_dataSet->currentRow())
            notifyLinks(&DataLink::recordChanged);
    });
    connect(dataSet, &DataSet::activeChanged, this, [this] { notifyLinks(&DataLink::activeChanged); });
}

void DataSource::addLink(DataLink *link)
{
    if (std::find(m_links.begin(), m_links.end(), link) == m_links.end())
        m_links.push_back(link);
}

void DataSource::removeLink(DataLink *link)
{
    m_links.erase(std::remove(m_links.begin(), m_links.end(), link), m_links.end());
}

void DataSource::notifyLinks(void (DataLink::*event)())
{
    // Runs over a copy, because a link's handler may call addLink or removeLink, which would
    // invalidate iterators into m_links.
    for (DataLink *link : std::vector<DataLink *>(m_links))
        (link->*event)();
}
