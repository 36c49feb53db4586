/*
 * Works out which contacts to show and in what order, and hands the rows to the DataSet. Changes
 * of order, sort or search text all end in refresh(), which either shows the table as it stands,
 * looks again at the last few matches, asks the search index, or reads the file. The background
 * passes work on copies taken at their start, and their done handlers bring the results back into
 * the view. The file's change counter, the table generation and RowChanges decide whether an
 * answer or a kept result still holds.
 */
#include "contactview.h"
#include "search/nicknameorder.h"
#include "search/searchindex.h"
#include "search/searchtext.h"
#include "search/viewpass.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/rowchanges.h"
#include "data/tablescan.h"
#include "desktop/errorboundary.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <memory>

namespace {

constexpr int NicknameField = 1;

// Enough parts to keep every processor busy, and no more.
int partsToReadIn()
{
    // Qt gives 1 when it cannot tell the number of processors. Two processors make two parts,
    // sixteen make four.
    return std::clamp(QThread::idealThreadCount(), 1, 4);
}

bool isPhoneField(const QString &name)
{
    return name.compare(QLatin1String("Mobile"), Qt::CaseInsensitive) == 0
           || name.compare(QLatin1String("HomePhone"), Qt::CaseInsensitive) == 0;
}

// The generic cache location is shared by all programs, so the folder is added here.
QString indexFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(QStringLiteral("Nomirad"));
}

} // namespace

ContactView::ContactView(DataSet *contacts, Connection *connection, QObject *parent)
    : QObject(parent), m_contacts(contacts), m_connection(connection), m_scan(new TableScan(this)),
      m_indexScan(new TableScan(this)), m_rowChanges(new RowChanges(connection, this))
{
    // Another file, or the same opened again: nothing from before applies.
    connect(contacts, &DataSet::activeChanged, this, [this] {
        // The header's sort and the search text go with the old file, while m_order stays, being
        // the option's choice. m_descending needs no reset: it counts only while m_sortField is
        // set, and sortByField() works it out anew.
        m_scan->cancel();
        m_sortField = -1;
        m_text.clear();
        m_lastSearch.reset();
        m_fullOrder.reset();
        dropIndex();
    });
}

bool ContactView::isIndexing() const
{
    return m_indexScan->isRunning();
}

void ContactView::dropIndex()
{
    // The build is stopped first, since its done handler sets m_index. A search already under way
    // holds its own shared pointer, so the index outlives the reset until that search is over.
    m_indexScan->cancel();
    m_index.reset();
}

bool ContactView::isWorking() const
{
    return m_scan->isRunning();
}

void ContactView::setOrder(ContactOrder order)
{
    m_order = order;
    m_sortField = -1;
    refresh();
}

void ContactView::sortByField(int field)
{
    // Compared with the old m_sortField, so this comes before the assignment. Clicking field 3
    // three times gives ascending, descending, ascending; a click on another field starts
    // ascending again.
    m_descending = field == m_sortField && !m_descending;
    m_sortField = field;
    refresh();
}

void ContactView::search(const QString &text)
{
    m_text = text;
    refresh();
}

void ContactView::reload()
{
    // Rows just added are not among the kept matches, so narrowing those would miss them.
    m_lastSearch.reset();
    refresh();
}

void ContactView::refresh()
{
    if (!m_contacts->isActive())
        return;
    const bool searching = !SearchText(m_text).isEmpty();
    // The alphabetical order is put in the local copy only. m_sortField stays -1, so the first
    // click on the nickname header still sorts ascending.
    int sortField = m_sortField;
    if (sortField < 0 && m_order == ContactOrder::Alphabet)
        sortField = NicknameField;
    // A header's sort overrides the birthday order, so at most one of sortField and birthdayField
    // is set.
    const int birthdayField =
        m_order == ContactOrder::Birthday && m_sortField < 0 ? m_contacts->findField(QStringLiteral("Date")) : -1;
    // The table's own order needs no reading. An earlier pass is cancelled, or its late answer
    // would replace the rows shown here.
    if (!searching && sortField < 0 && birthdayField < 0) {
        m_scan->cancel();
        if (m_contacts->isOrdered())
            m_contacts->showAllRows();
        emit shown();
        return;
    }

    if (!readsTheFileOpen())
        return;
    const int keyField = sortField >= 0 ? sortField : birthdayField;
    // m_descending may be left over from a header's sort that setOrder() has ended, so it counts
    // only while m_sortField is set.
    const bool descending = m_descending && m_sortField >= 0;
    // Typing further among a few matches reads those alone: quicker still.
    if (searching && !rowsToSearch(TableScan::changeCounter(m_connection->absolutePath()))) {
        // When the index cannot answer, this search goes on to read the file, and buildIndex()
        // prepares an index for later ones.
        if (searchIndexed(keyField, birthdayField >= 0, descending))
            return;
        buildIndex();
    }
    TableScan::Pass pass;
    pass.path = m_connection->absolutePath();
    pass.table = m_contacts->tableName();
    pass.rowIdName = m_contacts->rowIdName();
    // A search reads every field; a sort alone, the field it sorts by.
    const QStringList names = m_contacts->fieldNames();
    std::vector<int> fields;
    if (searching)
        for (int f = 0; f < names.size(); ++f)
            fields.push_back(f);
    // A search has the key among its fields already.
    if (keyField >= 0 && !searching)
        fields.push_back(keyField);
    for (int f : fields)
        pass.fields << names[f];

    pass.parts = partsToReadIn();
    // Taken before the pass starts: if the file is written during the reading, the counter kept
    // with the matches is already out of date, and rowsToSearch() turns them down.
    const std::optional<quint32> changeCounter = TableScan::changeCounter(pass.path);
    if (searching)
        pass.onlyRows = rowsToSearch(changeCounter);
    ViewPass::Request request;
    request.text = m_text;
    for (int f : fields)
        request.phoneFields.push_back(searching && isPhoneField(names[f]));
    // The key's place among the fields read, not in the table: sorting by field 4 reads that one
    // field and gives 0, while a search reads them all and gives 4.
    request.keyField = keyField < 0 ? -1 : int(std::find(fields.begin(), fields.end(), keyField) - fields.begin());
    request.byBirthday = birthdayField >= 0;
    request.descending = descending;
    request.today = QDate::currentDate();
    // What to show is worked out on the pass's threads too, for the table's
    // rows as they are now; if rows come or go meanwhile, again here.
    auto work = std::make_shared<ViewPass>(std::move(request), tableIds(), pass.parts);
    const quint64 rowsAsTaken = m_contacts->tableGeneration();
    // These handlers hold only the shared work, never the view, because they run on the pass's
    // threads.
    pass.eachRow = [work](int part, const TableScan::Row &row) { work->take(part, row); };
    pass.afterPart = [work](int part) { work->finishPart(part); };
    pass.afterRows = [work](const std::atomic<bool> &) { work->finish(); };
    const QString searched = m_text;
    pass.done =
        ErrorBoundary::guarded([this, work, rowsAsTaken, searched, changeCounter, keyField, birthdayField, descending] {
            // Read from the path: if it names another file now, what was read is not this table's.
            if (!readsTheFileOpen())
                return;
            if (work->isSearch() && changeCounter && work->fewFound())
                m_lastSearch = LastSearch{searched, *changeCounter, std::move(*work->fewFound())};
            else
                m_lastSearch.reset();
            // Only a sort without a search covers every row, so only that is kept for
            // searchIndexed(). The rows are copied here because showRows() below takes the
            // originals.
            if (!work->isSearch() && keyField >= 0 && m_contacts->tableGeneration() == rowsAsTaken)
                m_fullOrder = FullOrder{keyField, birthdayField >= 0, descending, rowsAsTaken,
                                        std::make_shared<const std::vector<int>>(work->shown())};
            if (m_contacts->isActive() && m_contacts->tableGeneration() != rowsAsTaken)
                m_contacts->showRows(work->shownIn(tableIds()));
            else if (m_contacts->isActive())
                m_contacts->showRows(std::move(work->shown()));
            emit shown();
        });
    pass.failed = [this](const QString &message) { emit failed(message); };
    m_scan->start(std::move(pass));
}

bool ContactView::searchIndexed(int keyField, bool byBirthday, bool descending)
{
    const SearchText text(m_text);
    if (!m_index || !SearchIndex::answers(text))
        return false;
    // Another program (or the sync) wrote to the file: the index may be behind it.
    if (m_rowChanges->changedElsewhere()) {
        // The index must be dropped before returning: buildIndex(), which refresh() calls next,
        // does nothing while m_index is set.
        dropIndex();
        return false;
    }
    // Rows written here since are read from the file; many of them, and
    // the index is read anew.
    std::vector<qint64> written = m_rowChanges->changedRows();
    // With 8000 rows the index is given up at 1101 written ones. The added 100 keeps a small table
    // from rebuilding it after a few edits.
    if (written.size() > size_t(m_contacts->tableRowCount()) / 8 + 100) {
        dropIndex();
        return false;
    }
    std::shared_ptr<const std::vector<int>> order;
    // A sorted search needs the full order left by a plain sort with the same key, direction and
    // table generation. Without it the file is read, though the index itself is kept.
    if (keyField >= 0) {
        if (!m_fullOrder || m_fullOrder->keyField != keyField || m_fullOrder->byBirthday != byBirthday
            || m_fullOrder->descending != descending || m_fullOrder->tableGeneration != m_contacts->tableGeneration())
            return false;
        order = m_fullOrder->rows;
    }

    TableScan::Pass pass;
    pass.path = m_connection->absolutePath();
    pass.table = m_contacts->tableName();
    pass.rowIdName = m_contacts->rowIdName();
    pass.fields = m_contacts->fieldNames();
    ViewPass::Request request;
    request.text = m_text;
    for (const QString &name : std::as_const(pass.fields))
        request.phoneFields.push_back(isPhoneField(name));
    request.order = order;
    const int threads = partsToReadIn();
    // Part 0 takes the rows read from the file, the others what the index finds.
    auto work = std::make_shared<ViewPass>(std::move(request), tableIds(), threads + 1);
    const quint64 rowsAsTaken = m_contacts->tableGeneration();
    // The written rows are named to find() as well as read from the file below, since the index
    // holds them as they were. Index thread 0 reports to part 1, thread 1 to part 2, and so on,
    // leaving part 0 to the file's rows.
    pass.beforeRows = [work, index = m_index, text, written, threads](const std::atomic<bool> &cancelled) {
        const bool read = index->find(
            text, written, threads, [&work](int thread, qint64 rowId) { work->takeFound(thread + 1, rowId); },
            cancelled);
        return read ? QString() : tr("Поиск не удался: его файл в папке кэша не читается. Попробуйте ещё раз.");
    };
    // Moved only now, after the handler above has taken its copy.
    pass.onlyRows = std::move(written);
    pass.eachRow = [work](int part, const TableScan::Row &row) { work->take(part, row); };
    // Rows that come or go meanwhile have the search asked again: the
    // table's ids are not needed after.
    pass.afterRows = [work](const std::atomic<bool> &) {
        work->finish();
        work->releaseTable();
    };
    const std::optional<quint32> changeCounter = TableScan::changeCounter(pass.path);
    pass.done = ErrorBoundary::guarded([this, work, rowsAsTaken, changeCounter, searched = m_text] {
        if (!readsTheFileOpen())
            return;
        // Written elsewhere meanwhile, or rows came or went: asked again.
        if (m_rowChanges->changedElsewhere()) {
            dropIndex();
            refresh();
            return;
        }
        if (!m_contacts->isActive())
            return;
        // m_fullOrder is out of date by now too, so a sorted search cannot use the index when
        // asked again.
        if (m_contacts->tableGeneration() != rowsAsTaken) {
            refresh();
            return;
        }
        if (changeCounter && work->fewFound())
            m_lastSearch = LastSearch{searched, *changeCounter, std::move(*work->fewFound())};
        else
            m_lastSearch.reset();
        m_contacts->showRows(std::move(work->shown()));
        emit shown();
    });
    pass.failed = [this](const QString &message) {
        // With the index gone, the next try reads the file instead.
        dropIndex();
        emit failed(message);
    };
    m_scan->start(std::move(pass));
    // True means only that the search has started; its answer or failure comes later.
    return true;
}

void ContactView::buildIndex()
{
    // The index has a scan of its own, so new searches and sorts on m_scan do not interrupt the
    // building.
    if (m_index || m_indexScan->isRunning() || !m_contacts->isActive())
        return;
    TableScan::Pass pass;
    pass.path = m_connection->absolutePath();
    pass.table = m_contacts->tableName();
    pass.rowIdName = m_contacts->rowIdName();
    pass.fields = m_contacts->fieldNames();
    std::vector<bool> phoneFields;
    for (const QString &name : std::as_const(pass.fields))
        phoneFields.push_back(isPhoneField(name));
    pass.parts = partsToReadIn();
    auto index = std::make_shared<SearchIndex>(indexFolder(), std::move(phoneFields));
    index->beginParts(pass.parts);
    auto written = std::make_shared<bool>(false);
    // Recording starts before the reading does. A row written after its part was read is then
    // known as changed, and searches take it from the file.
    m_rowChanges->restart(pass.table);
    pass.eachRow = [index](int part, const TableScan::Row &row) { index->add(part, row); };
    pass.afterPart = [index](int part) { index->finishPart(part); };
    pass.afterRows = [index, written](const std::atomic<bool> &) { *written = index->finish(); };
    // m_index is set only once the index is complete, so until then searches read the file.
    pass.done = ErrorBoundary::guarded([this, index, written] {
        // Written elsewhere while it was read: the parts may not agree.
        if (*written && !m_rowChanges->changedElsewhere() && readsTheFileOpen())
            m_index = index;
    });
    // Without it, searches go on reading the file.
    pass.failed = [](const QString &) {};
    m_indexScan->start(std::move(pass));
}

bool ContactView::readsTheFileOpen()
{
    if (!m_connection->hasMoved())
        return true;
    emit failed(tr("Поиск читает файл базы контактов, а его удалили или заменили другим, пока он был открыт "
                   "здесь: список остался как был."));
    return false;
}

// No value means the whole table must be searched. An empty list is different: the last search
// found nothing, so a narrower one cannot either.
std::optional<std::vector<qint64>> ContactView::rowsToSearch(const std::optional<quint32> &changeCounter) const
{
    if (!m_lastSearch || !changeCounter || *changeCounter != m_lastSearch->changeCounter
        || !SearchText(m_text).narrows(SearchText(m_lastSearch->text))
        || !worthNarrowing(m_lastSearch->rowIds.size(), size_t(m_contacts->tableRowCount())))
        return std::nullopt;
    return m_lastSearch->rowIds;
}

// The ids by table row, copied so that the pass's threads need not touch the DataSet.
std::vector<qint64> ContactView::tableIds() const
{
    std::vector<qint64> ids(size_t(m_contacts->tableRowCount()));
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = m_contacts->tableRowId(int(i));
    return ids;
}
