#include "contactview.h"
#include "contactorder.h"
#include "searchtext.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/tablescan.h"
#include "desktop/errorboundary.h"

#include <QCoreApplication>
#include <algorithm>
#include <climits>
#include <memory>

namespace {

constexpr int NicknameField = 1;

// What a pass finds: the row ids it keeps, in the order they are shown.
struct Found {
    std::vector<qint64> rowIds;
    std::vector<std::pair<QCollatorSortKey, qint64>> byText;
    std::vector<std::pair<int, qint64>> byDays;
};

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

    auto found = std::make_shared<Found>();
    auto text = std::make_shared<SearchText>(m_text);
    auto order = std::make_shared<NicknameOrder>();
    const bool byDays = birthdayField >= 0;
    const QDate today = QDate::currentDate();
    const bool descending = m_descending && m_sortField >= 0;
    pass.eachRow = [=](qint64 rowId, const TableScan::Value *values) {
        if (searching) {
            bool match = false;
            for (size_t f = 0; f < phone.size() && !match; ++f)
                match = text->foundInUtf8(values[f].first, values[f].second, phone[f]);
            if (!match)
                return;
        }
        if (keyAt < 0) {
            found->rowIds.push_back(rowId);
            return;
        }
        const QString key = QString::fromUtf8(values[keyAt].first, values[keyAt].second);
        if (byDays)
            found->byDays.emplace_back(daysToNextBirthday(key, today).value_or(INT_MAX), rowId);
        else
            found->byText.emplace_back(order->key(key), rowId);
    };
    pass.afterRows = [=](const std::atomic<bool> &) {
        // Equal keys keep the table's order.
        if (byDays) {
            std::stable_sort(found->byDays.begin(), found->byDays.end(),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
            for (const auto &[days, rowId] : found->byDays)
                found->rowIds.push_back(rowId);
        } else if (keyAt >= 0) {
            std::stable_sort(found->byText.begin(), found->byText.end(), [descending](const auto &a, const auto &b) {
                return descending ? b.first.compare(a.first) < 0 : a.first.compare(b.first) < 0;
            });
            for (const auto &[key, rowId] : found->byText)
                found->rowIds.push_back(rowId);
        }
        found->byDays = {};
        found->byText = {};
    };
    const bool inTableOrder = keyAt < 0;
    pass.done = ErrorBoundary::guarded([this, found, inTableOrder] {
        if (m_contacts->isActive())
            show(found->rowIds, inTableOrder);
        emit shown();
    });
    pass.failed = [this](const QString &message) { emit failed(message); };
    m_scan->start(std::move(pass));
}

void ContactView::show(const std::vector<qint64> &rowIds, bool inTableOrder)
{
    // The file's row ids, as what is shown knows its rows.
    const int rows = m_contacts->tableRowCount();
    std::vector<std::pair<qint64, int>> byId;
    byId.reserve(size_t(rows));
    for (int i = 0; i < rows; ++i)
        byId.emplace_back(m_contacts->tableRowId(i), i);
    if (!std::is_sorted(byId.begin(), byId.end()))
        std::sort(byId.begin(), byId.end());
    const auto tableIndex = [&](qint64 rowId) {
        const auto at = std::lower_bound(byId.begin(), byId.end(), std::make_pair(rowId, INT_MIN));
        return at != byId.end() && at->first == rowId ? at->second : -1;
    };
    const bool searching = !SearchText(m_text).isEmpty();

    std::vector<int> shown;
    if (inTableOrder) {
        // The matches, where they stand in the table.
        std::vector<bool> match(size_t(rows), false);
        for (qint64 rowId : rowIds)
            if (const int i = tableIndex(rowId); i >= 0)
                match[size_t(i)] = true;
        for (int i = 0; i < rows; ++i)
            if (match[size_t(i)])
                shown.push_back(i);
    } else {
        std::vector<bool> placed(size_t(rows), false);
        for (qint64 rowId : rowIds)
            if (const int i = tableIndex(rowId); i >= 0 && !placed[size_t(i)]) {
                shown.push_back(i);
                placed[size_t(i)] = true;
            }
        // Sorted without a search, every contact is shown: those the pass
        // did not see (gone from the file since) come last.
        if (!searching)
            for (int i = 0; i < rows; ++i)
                if (!placed[size_t(i)])
                    shown.push_back(i);
    }
    m_contacts->showRows(std::move(shown));
}
