#include "contactview.h"
#include "contactorder.h"
#include "searchtext.h"
#include "shownrows.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/tablescan.h"
#include "desktop/errorboundary.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <climits>
#include <memory>

namespace {

constexpr int NicknameField = 1;

// What a part of a pass finds, with its sort keys.
struct PartFound {
    std::vector<qint64> rowIds;
    std::vector<std::pair<QCollatorSortKey, qint64>> byText;
    std::vector<std::pair<int, qint64>> byDays;
    NicknameOrder order; // a collator for each thread
};

// What a pass finds: the row ids it keeps, in the order they are shown.
struct Found {
    explicit Found(int parts) : parts(size_t(parts)) {}
    std::vector<PartFound> parts;
    std::vector<qint64> rowIds;
    std::vector<int> shown;         // the table's rows to show, in order
    std::vector<qint64> ascending;  // the rows found, by id
};

// Enough parts to keep every processor busy, and no more.
int partsToReadIn()
{
    return std::clamp(QThread::idealThreadCount(), 1, 4);
}

bool isPhoneField(const QString &name)
{
    return name.compare(QLatin1String("Mobile"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("HomePhone"), Qt::CaseInsensitive) == 0;
}

} // namespace

ContactView::ContactView(DataSet *contacts, Connection *connection, QObject *parent)
    : QObject(parent), m_contacts(contacts), m_connection(connection), m_scan(new TableScan(this))
{
    // Another file, or the same opened again: nothing from before applies.
    connect(contacts, &DataSet::activeChanged, this, [this] {
        m_scan->cancel();
        m_sortField = -1;
        m_text.clear();
        m_lastSearch.reset();
    });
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
    m_descending = field == m_sortField && !m_descending;
    m_sortField = field;
    refresh();
}

void ContactView::search(const QString &text)
{
    m_text = text;
    refresh();
}

void ContactView::refresh()
{
    if (!m_contacts->isActive())
        return;
    const bool searching = !SearchText(m_text).isEmpty();
    int sortField = m_sortField;
    if (sortField < 0 && m_order == ContactOrder::Alphabet)
        sortField = NicknameField;
    const int birthdayField = m_order == ContactOrder::Birthday && m_sortField < 0
                                  ? m_contacts->findField(QStringLiteral("Date"))
                                  : -1;
    if (!searching && sortField < 0 && birthdayField < 0) {
        m_scan->cancel();
        if (m_contacts->isOrdered())
            m_contacts->showAllRows();
        emit shown();
        return;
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
    const int keyField = sortField >= 0 ? sortField : birthdayField;
    if (keyField >= 0 && !searching)
        fields.push_back(keyField);
    for (int f : fields)
        pass.fields << names[f];
    const int keyAt = keyField < 0 ? -1 : int(std::find(fields.begin(), fields.end(), keyField) - fields.begin());
    std::vector<bool> phone;
    for (int f : fields)
        phone.push_back(isPhoneField(names[f]));

    pass.parts = partsToReadIn();
    const std::optional<quint32> changeCounter = TableScan::changeCounter(pass.path);
    if (searching)
        pass.onlyRows = rowsToSearch(changeCounter);
    auto found = std::make_shared<Found>(pass.parts);
    auto text = std::make_shared<SearchText>(m_text);
    const bool byDays = birthdayField >= 0;
    const QDate today = QDate::currentDate();
    const bool descending = m_descending && m_sortField >= 0;
    pass.eachRow = [=](int part, const TableScan::Row &row) {
        PartFound &mine = found->parts[size_t(part)];
        const qint64 rowId = row.id();
        if (searching) {
            bool match = false;
            for (size_t f = 0; f < phone.size() && !match; ++f) {
                const auto [value, length] = row.value(int(f));
                match = text->foundInUtf8(value, length, phone[f]);
            }
            if (!match)
                return;
        }
        if (keyAt < 0) {
            mine.rowIds.push_back(rowId);
            return;
        }
        const auto [value, length] = row.value(keyAt);
        const QString key = QString::fromUtf8(value, length);
        if (byDays)
            mine.byDays.emplace_back(daysToNextBirthday(key, today).value_or(INT_MAX), rowId);
        else
            mine.byText.emplace_back(mine.order.key(key), rowId);
    };
    pass.afterRows = [=](const std::atomic<bool> &) {
        // The parts in the order of their ids; equal keys keep that order.
        const auto joined = [&](auto member) {
            std::remove_reference_t<decltype(found->parts[0].*member)> all;
            for (PartFound &part : found->parts) {
                auto &mine = part.*member;
                all.insert(all.end(), std::make_move_iterator(mine.begin()), std::make_move_iterator(mine.end()));
                mine = {};
            }
            return all;
        };
        if (byDays) {
            auto all = joined(&PartFound::byDays);
            std::stable_sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
            for (const auto &[days, rowId] : all)
                found->rowIds.push_back(rowId);
        } else if (keyAt >= 0) {
            auto all = joined(&PartFound::byText);
            std::stable_sort(all.begin(), all.end(), [descending](const auto &a, const auto &b) {
                return descending ? b.first.compare(a.first) < 0 : a.first.compare(b.first) < 0;
            });
            for (const auto &[key, rowId] : all)
                found->rowIds.push_back(rowId);
        } else
            found->rowIds = joined(&PartFound::rowIds);
    };
    // What to show is worked out on the pass's thread too, for the table's
    // rows as they are now; if rows come or go meanwhile, again here.
    const bool inTableOrder = keyAt < 0;
    auto ids = std::make_shared<const std::vector<qint64>>(tableIds());
    const quint64 rowsAsTaken = m_contacts->tableGeneration();
    pass.afterRows = [=, sort = std::move(pass.afterRows)](const std::atomic<bool> &cancelled) {
        sort(cancelled);
        found->shown = shownRows(*ids, found->rowIds, inTableOrder, !searching);
        if (searching && changeCounter) {
            found->ascending = found->rowIds;
            if (!inTableOrder)
                std::sort(found->ascending.begin(), found->ascending.end());
        }
    };
    const QString searched = m_text;
    pass.done = ErrorBoundary::guarded([=, this] {
        if (searching && changeCounter)
            m_lastSearch = LastSearch{searched, *changeCounter, std::move(found->ascending)};
        if (m_contacts->isActive()) {
            if (m_contacts->tableGeneration() != rowsAsTaken)
                found->shown = shownRows(tableIds(), found->rowIds, inTableOrder, !searching);
            m_contacts->showRows(std::move(found->shown));
        }
        emit shown();
    });
    pass.failed = [this](const QString &message) { emit failed(message); };
    m_scan->start(std::move(pass));
}

std::optional<std::vector<qint64>> ContactView::rowsToSearch(const std::optional<quint32> &changeCounter) const
{
    // Worth it while the earlier matches are a small part of the table:
    // rows read one by one cost several times what a pass reads a row for.
    if (!m_lastSearch || !changeCounter || *changeCounter != m_lastSearch->changeCounter
        || !SearchText(m_text).narrows(SearchText(m_lastSearch->text))
        || m_lastSearch->rowIds.size() > size_t(m_contacts->tableRowCount()) / 8)
        return std::nullopt;
    return m_lastSearch->rowIds;
}

std::vector<qint64> ContactView::tableIds() const
{
    std::vector<qint64> ids(size_t(m_contacts->tableRowCount()));
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = m_contacts->tableRowId(int(i));
    return ids;
}
