/*
 * Lets a bound control begin an edit: a browsing data set is switched to editing if allowed, and
 * one still not editing gets fail().
 */
#include "datasource.h"
#include "dataset.h"

DataSource::DataSource(const QString &name, QObject *parent) : QObject(parent)
{
    setObjectName(name);
}

void DataSource::startEditing()
{
    if (!m_dataSet)
        return;
    if (m_dataSet->state() == DataSet::State::Browse && m_autoEdit)
        m_dataSet->edit();
    if (!m_dataSet->isEditing())
        m_dataSet->fail(QStringLiteral("Dataset not in edit or insert mode"));
}
