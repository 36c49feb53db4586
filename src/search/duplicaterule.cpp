#include "duplicaterule.h"
#include "birthdays/birthdaydate.h"

#include <QHash>
#include <algorithm>
#include <bit>
#include <numeric>

QString phoneKey(QStringView phone)
{
    QString digits;
    digits.reserve(phone.size());
    for (const QChar c : phone)
        if (c >= u'0' && c <= u'9')
            digits += c;
    if (digits.size() < 7)
        return {};
    if (digits.size() == 11 && digits.startsWith(u'8'))
        digits[0] = u'7';
    return digits.right(10);
}

QString mailKey(QStringView mail)
{
    const QStringView trimmed = mail.trimmed();
    if (!trimmed.contains(u'@'))
        return {};
    return trimmed.toString().toCaseFolded();
}

namespace {

QString folded(QStringView text)
{
    QString out;
    out.reserve(text.size());
    bool space = false;
    for (const QChar c : text.trimmed()) {
        if (c.isSpace()) {
            space = true;
            continue;
        }
        if (space && !out.isEmpty())
            out += u' ';
        space = false;
        out += (c == u'ё' || c == u'Ё') ? u'е' : c;
    }
    return out.toCaseFolded();
}

// Contacts joined into groups; a pair said to be apart is never joined
// directly.
class Groups {
public:
    explicit Groups(size_t count) : m_parent(count) { std::iota(m_parent.begin(), m_parent.end(), size_t(0)); }
    size_t root(size_t i)
    {
        while (m_parent[i] != i)
            i = m_parent[i] = m_parent[m_parent[i]];
        return i;
    }
    void join(size_t a, size_t b) { m_parent[root(a)] = root(b); }

private:
    std::vector<size_t> m_parent;
};

struct Link {
    size_t a;
    size_t b;
    unsigned reason;
};

} // namespace

QString nameKey(QStringView family, QStringView name)
{
    const QString f = folded(family), n = folded(name);
    if (f.isEmpty() || n.isEmpty())
        return {};
    return f + u'\x1f' + n;
}

std::vector<DuplicateGroup> findDuplicates(const std::vector<DuplicateCandidate> &contacts, const QDate &today,
                                           const std::function<bool(qint64, qint64)> &apart,
                                           const std::atomic_bool *cancelled)
{
    std::vector<Link> links;
    const auto linkTo = [&](QHash<QString, size_t> &first, const QString &key, size_t i, unsigned reason) {
        if (key.isEmpty())
            return;
        const auto found = first.constFind(key);
        if (found == first.cend())
            first.insert(key, i);
        else if (*found != i)
            links.push_back({*found, i, reason});
    };
    QHash<QString, size_t> byPhone, byMail;
    // The same names on the same day: of the same year, or of a year one
    // of them does not say.
    QHash<QString, size_t> byNameAndDate, byNameAndDay, yearlessOfDay;
    std::vector<std::pair<QString, size_t>> yearless;
    byPhone.reserve(qsizetype(contacts.size()));
    for (size_t i = 0; i < contacts.size(); ++i) {
        if (cancelled && (i & 4095) == 0 && *cancelled)
            return {};
        const DuplicateCandidate &c = contacts[i];
        for (const QString &phone : c.phones)
            linkTo(byPhone, phoneKey(phone), i, SamePhone);
        for (const QString &mail : c.mails)
            linkTo(byMail, mailKey(mail), i, SameMail);
        if (c.birthday.isEmpty())
            continue;
        const QString names = nameKey(c.family, c.name);
        if (names.isEmpty())
            continue;
        const std::optional<BirthdayDate> date = birthdayDateOf(QStringView(c.birthday), today);
        if (!date)
            continue;
        const QString day = names + u'\x1f' + QString::number(date->month * 100 + date->day);
        if (date->year) {
            linkTo(byNameAndDate, day + u'\x1f' + QString::number(date->year), i, SameNameAndBirthday);
            byNameAndDay.insert(day, i);
        } else {
            linkTo(yearlessOfDay, day, i, SameNameAndBirthday);
            yearless.emplace_back(day, i);
        }
    }
    // A birthday without its year goes with one of that day that has one.
    for (const auto &[day, i] : yearless)
        if (const auto other = byNameAndDay.constFind(day); other != byNameAndDay.cend())
            links.push_back({*other, i, SameNameAndBirthday});

    Groups groups(contacts.size());
    for (const Link &link : links)
        if (!apart || !apart(contacts[link.a].rowId, contacts[link.b].rowId))
            groups.join(link.a, link.b);
    QHash<size_t, DuplicateGroup> byRoot;
    for (const Link &link : links) {
        if (apart && apart(contacts[link.a].rowId, contacts[link.b].rowId))
            continue;
        DuplicateGroup &group = byRoot[groups.root(link.a)];
        group.reasons |= link.reason;
        ++group.links;
    }
    for (size_t i = 0; i < contacts.size(); ++i)
        if (const auto group = byRoot.find(groups.root(i)); group != byRoot.end())
            group->rowIds.push_back(contacts[i].rowId);
    std::vector<DuplicateGroup> found;
    found.reserve(size_t(byRoot.size()));
    for (DuplicateGroup &group : byRoot)
        if (group.rowIds.size() > 1)
            found.push_back(std::move(group));
    const auto strength = [](const DuplicateGroup &g) { return std::popcount(g.reasons); };
    std::sort(found.begin(), found.end(), [&](const DuplicateGroup &x, const DuplicateGroup &y) {
        if (strength(x) != strength(y))
            return strength(x) > strength(y);
        if (x.links != y.links)
            return x.links > y.links;
        return x.rowIds.front() < y.rowIds.front();
    });
    return found;
}
