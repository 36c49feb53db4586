#include "datasetmodel.h"
#include "data/dataset.h"
#include "data/datasource.h"

#include "base/apperror.h"
#include "desktop/errorboundary.h"

#include <QTimer>

DataSetModel::DataSetModel(DataSource *source, QObject *parent) : QAbstractTableModel(parent), m_source(source)
{
    DataSet *ds = source->dataSet();
    connect(ds, &DataSet::activeChanged, this, &DataSetModel::reload);
    connect(ds, &DataSet::rowAboutToBeInserted, this, [this](int row) {
        tellHeldReorder();
        beginInsertRows(QModelIndex(), row, row);
    });
    connect(ds, &DataSet::rowInserted, this, [this] { endInsertRows(); });
    connect(ds, &DataSet::rowAboutToBeRemoved, this, [this](int row) {
        tellHeldReorder();
        beginRemoveRows(QModelIndex(), row, row);
    });
    connect(ds, &DataSet::rowRemoved, this, [this] { endRemoveRows(); });
    connect(ds, &DataSet::rowChanged, this, [this](int row) {
        if (!m_rowsTold && row >= 0 && row < rowCount())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(ds, &DataSet::rowsAboutToBeReordered, this, &DataSetModel::reorderAboutToHappen);
    connect(ds, &DataSet::rowsReordered, this, &DataSetModel::reordered);
    reload();
}

void DataSetModel::reorderAboutToHappen()
{
    if (m_holdReorders) {
        if (!m_rowsTold)
            m_rowsTold = rowCount();
        return;
    }
    // Another order keeps the columns as they are: their widths and pick
    // lists stay.
    emit layoutAboutToBeChanged();
}

void DataSetModel::reordered()
{
    if (m_rowsTold)
        return;
    const QModelIndexList before = persistentIndexList();
    changePersistentIndexList(before, QModelIndexList(before.size()));
    m_indicatorRow = dataSet()->currentRow();
    emit layoutChanged();
}

void DataSetModel::tellHeldReorder()
{
    if (!m_rowsTold)
        return;
    emit layoutAboutToBeChanged();
    m_rowsTold.reset();
    reordered();
}

void DataSetModel::holdReorders(bool hold)
{
    m_holdReorders = hold;
    if (!hold)
        tellHeldReorder();
}

void DataSetModel::moveIndicator()
{
    m_readFailed = false; // a new record is worth another try
    DataSet *ds = dataSet();
    const int previous = m_indicatorRow;
    m_indicatorRow = ds ? ds->currentRow() : -1;
    if (previous >= 0 && previous < rowCount())
        emit headerDataChanged(Qt::Vertical, previous, previous);
    if (m_indicatorRow >= 0 && m_indicatorRow < rowCount())
        emit headerDataChanged(Qt::Vertical, m_indicatorRow, m_indicatorRow);
}

DataSet *DataSetModel::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

void DataSetModel::reload()
{
    beginResetModel();
    m_rowsTold.reset();
    DataSet *ds = dataSet();
    m_fields = ds && ds->isActive() ? ds->fieldNames() : QStringList();
    m_pickLists.assign(size_t(m_fields.size()), QStringList());
    m_indicatorRow = ds ? ds->currentRow() : -1;
    endResetModel();
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    DataSet *ds = dataSet();
    if (parent.isValid() || !ds || !ds->isActive())
        return 0;
    if (m_rowsTold)
        return *m_rowsTold;
    return ds->recordCount() + (ds->state() == DataSet::State::Insert ? 1 : 0);
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) || m_rowsTold)
        return QVariant();
    DataSet *ds = dataSet();
    if (!ds->isRead(index.row()) && !readRowsAround(index.row()))
        // The id is known without reading the row.
        return index.column() == ds->rowIdField() ? QVariant(QString::number(ds->rowIdAt(index.row()))) : QVariant();
    const QString text = ds->textAt(index.row(), index.column());
    // A cell shows no more than fits many times over; laying out a value of
    // megabytes on every paint would stall the grid. Its editor gets it all.
    constexpr qsizetype Shown = 1000;
    if (role == Qt::DisplayRole && text.size() > Shown)
        return text.left(Shown);
    return text;
}

bool DataSetModel::readRowsAround(int row) const
{
    // Rows are read in aligned blocks, so scrolling either way reads each
    // block once. A failed read is reported after the paint; until the
    // record moves, later paints try again without waiting for a lock (a
    // paint must not wait on one again and again) and tell nothing more,
    // so the rows show once the lock is gone.
    constexpr int Block = 64;
    const int first = row - row % Block;
    if (m_readFailed) {
        dataSet()->readAhead(first, first + Block - 1);
        if (!dataSet()->isRead(row))
            return false;
        m_readFailed = false;
        return true;
    }
    try {
        dataSet()->readRows(first, first + Block - 1);
        return true;
    } catch (const AppError &e) {
        m_readFailed = true;
        QTimer::singleShot(0, this, [message = e.message()] { ErrorBoundary::report(message); });
        return false;
    }
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    DataSet *ds = dataSet();
    if (role != Qt::EditRole || !index.isValid() || !ds)
        return false;
    const QString text = value.toString();
    if (text == ds->textAt(index.row(), index.column()))
        return true; // nothing typed: no edit mode
    if (index.row() != ds->currentRow())
        ds->moveToRow(index.row());
    m_source->startEditing();
    ds->setFieldText(index.column(), text);
    return true;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    // The row id is the file's: shown, never typed.
    DataSet *ds = dataSet();
    if (!index.isValid() || !ds || index.column() == ds->rowIdField())
        return QAbstractTableModel::flags(index);
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal)
        return role == Qt::DisplayRole ? QVariant(m_fields.value(section)) : QVariant();
    DataSet *ds = dataSet();
    if (role != Qt::DisplayRole || !ds || section != ds->currentRow())
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    switch (ds->state()) {
    case DataSet::State::Edit:
        return QStringLiteral("I");
    case DataSet::State::Insert:
        return QStringLiteral("*");
    default:
        return QStringLiteral("▶");
    }
}

QStringList DataSetModel::pickList(int column) const
{
    return column >= 0 && size_t(column) < m_pickLists.size() ? m_pickLists[size_t(column)] : QStringList();
}

void DataSetModel::setPickList(int column, const QStringList &items)
{
    if (column >= 0 && size_t(column) < m_pickLists.size())
        m_pickLists[size_t(column)] = items;
}
