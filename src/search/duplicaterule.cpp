/*
 * Reduces contacts to 64-bit keys for phones, mails and names, then finds the contacts that share
 * a key and gathers them into groups. Candidates given as text are first turned into keys, and
 * both overloads end in the same linking pass. That pass looks each key up in hash tables that
 * remember the first contact seen with it, and collects the matches as links. The links that are
 * not ruled out are merged by union-find, counted per group and sorted. Zero means "no key"
 * throughout, and the hash tables rely on that, so a key function must not return 0 for usable
 * text.
 */
#include "duplicaterule.h"
#include "birthdays/birthdaydate.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <bit>
#include <numeric>

namespace {

// Keys are hashes of the normalised text; 0 is kept for "none".
quint64 keyOf(QByteArrayView normalised, quint64 kind)
{
    // The kind serves as seed and is also folded into the top bits, so the same text gives
    // different keys as a mail (2) and as a name (3). Later steps compare these keys alone, not
    // the texts.
    const quint64 hash = qHash(normalised, size_t(kind)) ^ (kind << 60);
    return hash ? hash : 1;
}

// Two keys as one (splitmix64's finish), never 0.
quint64 mixed(quint64 key, quint64 more)
{
    quint64 x = key ^ (more + 0x9E3779B97F4A7C15ULL + (key << 6) + (key >> 2));
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    x ^= x >> 31;
    return x ? x : 1;
}

// A name folded as compared, written at `out` (room for twice the text):
// ASCII and Russian letters in lower case, ё as е, runs of spaces as one;
// other scripts folded by Qt. Returns the end; `out` when there is nothing
// but spaces.
char *foldName(char *out, QByteArrayView text)
{
    char *const start = out;
    bool space = false;
    const char *p = text.data();
    const char *const end = p + text.size();
    while (p < end) {
        const auto b = uchar(*p);
        char32_t c = b;
        // The whole remainder goes to Qt at once, so the loop ends here. simplified() strips the
        // space in front of the remainder, which is why a pending one is written by hand. The copy
        // is capped at twice the bytes left, because case folding can lengthen text and the caller
        // sized the buffer for double.
        if (b >= 0xE0) {
            // Three and four byte letters (other scripts): Qt folds them.
            const QByteArray rest = QString::fromUtf8(QByteArrayView(p, end - p)).simplified().toCaseFolded().toUtf8();
            if (space && out > start && !rest.isEmpty())
                *out++ = ' ';
            std::memcpy(out, rest.constData(), size_t(std::min<qsizetype>(rest.size(), 2 * (end - p))));
            return out + std::min<qsizetype>(rest.size(), 2 * (end - p));
        }
        if (b >= 0xC0 && p + 1 < end) {
            c = char32_t((b & 0x1F) << 6 | (uchar(p[1]) & 0x3F));
            p += 2;
        } else {
            ++p;
        }
        if (c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0xA0) {
            space = true;
            continue;
        }
        // A space is written only once a further letter follows, so leading and trailing spaces
        // vanish and a run becomes one.
        if (space && out > start)
            *out++ = ' ';
        space = false;
        if (c < 0x80) {
            *out++ = char(c >= U'A' && c <= U'Z' ? c + 0x20 : c);
            continue;
        }
        // Capitals А–Я lie 0x20 below their small letters: Ж is 0x416 and becomes 0x436.
        if (c >= 0x410 && c <= 0x42F)
            c += 0x20;
        else if (c == 0x401 || c == 0x451)
            c = 0x435;
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

// The first contact of each key: open addressing over a power of two, no
// allocation a key (keys are never 0, which marks a free place).
class FirstOf {
public:
    explicit FirstOf(size_t expected)
    {
        // The size stays a power of two so that a mask can replace the modulo, and is at least
        // double the expected keys: 100 expected gives 256 places.
        size_t size = 16;
        while (size < expected * 2)
            size *= 2;
        m_keys.assign(size, 0);
        m_values.resize(size);
    }
    // The contact first seen with the key, or `i` when it is the first.
    quint32 firstOr(quint64 key, quint32 i)
    {
        const size_t mask = m_keys.size() - 1;
        for (size_t at = size_t(key * 0x9E3779B97F4A7C15ULL >> 17) & mask;; at = (at + 1) & mask) {
            if (m_keys[at] == key)
                return m_values[at];
            if (m_keys[at] == 0) {
                // At most half the places are ever filled, so a probe always meets a free one and
                // ends. With 16 places the ninth key triggers the growth, and is then inserted
                // afresh into 32.
                if (++m_used * 2 > m_keys.size())
                    grow();
                else {
                    m_keys[at] = key;
                    m_values[at] = i;
                    return i;
                }
                return firstOr(key, i);
            }
        }
    }
    const quint32 *find(quint64 key) const
    {
        const size_t mask = m_keys.size() - 1;
        for (size_t at = size_t(key * 0x9E3779B97F4A7C15ULL >> 17) & mask;; at = (at + 1) & mask) {
            if (m_keys[at] == key)
                return &m_values[at];
            if (m_keys[at] == 0)
                return nullptr;
        }
    }

private:
    void grow()
    {
        std::vector<quint64> keys = std::move(m_keys);
        std::vector<quint32> values = std::move(m_values);
        m_keys.assign(keys.size() * 2, 0);
        m_values.assign(keys.size() * 2, 0);
        // Reinserting counts the keys again, so the count starts from zero; the new key that
        // caused the growth is added by the caller afterwards.
        m_used = 0;
        for (size_t at = 0; at < keys.size(); ++at)
            if (keys[at])
                firstOr(keys[at], values[at]);
    }
    std::vector<quint64> m_keys;
    std::vector<quint32> m_values;
    size_t m_used = 0;
};

// Union-find over contact indices: two contacts are in one group when their roots are equal.
// Looking up a root also shortens the path to it, so even a lookup writes to the parents.
class Groups {
public:
    explicit Groups(size_t count) : m_parent(count) { std::iota(m_parent.begin(), m_parent.end(), quint32(0)); }
    quint32 root(quint32 i)
    {
        while (m_parent[i] != i)
            i = m_parent[i] = m_parent[m_parent[i]];
        return i;
    }
    void join(quint32 a, quint32 b) { m_parent[root(a)] = root(b); }

private:
    std::vector<quint32> m_parent;
};

// A pair found alike: a and b are indices into the contacts, not row ids, and reason is a single
// DuplicateReason bit.
struct Link {
    quint32 a;
    quint32 b;
    unsigned reason;
};

} // namespace

quint64 phoneKey(QByteArrayView phone)
{
    quint64 last = 0;
    int digits = 0;
    for (const char c : phone)
        if (c >= '0' && c <= '9') {
            // The remainder is taken at each digit, so a number of any length stays below ten
            // billion and cannot overflow. 8 912 345-67-89 and +7 912 345-67-89 both leave
            // 9123456789, with the length capped at 10.
            last = (last * 10 + quint64(c - '0')) % 10000000000ULL;
            ++digits;
        }
    if (digits < 7)
        return 0;
    // Shorter numbers keep their length, so 1234567 is not 0001234567.
    return last | (quint64(std::min(digits, 10)) << 40) | (1ULL << 62);
}

quint64 mailKey(QByteArrayView mail)
{
    const QByteArrayView trimmed = mail.trimmed();
    if (!trimmed.contains('@'))
        return 0;
    QVarLengthArray<char, 128> folded;
    folded.reserve(trimmed.size());
    for (const char c : trimmed) {
        // One such byte discards what was folded so far and starts again from the whole address.
        if (uchar(c) >= 0x80) {
            // Letters beyond ASCII: Qt folds them.
            const QByteArray whole = QString::fromUtf8(trimmed).toCaseFolded().toUtf8();
            return keyOf(whole, 2);
        }
        folded.append(c >= 'A' && c <= 'Z' ? char(c + 0x20) : c);
    }
    return keyOf(QByteArrayView(folded.constData(), folded.size()), 2);
}

quint64 nameKey(QByteArrayView family, QByteArrayView name)
{
    // Folding may double each part, and the extra byte is for the separator, which keeps "ab" +
    // "c" apart from "a" + "bc".
    QVarLengthArray<char, 256> folded(2 * (family.size() + name.size()) + 1);
    char *const start = folded.data();
    char *at = foldName(start, family);
    if (at == start)
        return 0;
    *at++ = '\x1f';
    char *const given = at;
    at = foldName(at, name);
    if (at == given)
        return 0;
    return keyOf(QByteArrayView(start, at - start), 3);
}

DuplicateKeys duplicateKeys(const DuplicateCandidate &c, const QDate &today)
{
    DuplicateKeys keys;
    keys.rowId = c.rowId;
    for (const QString &phone : c.phones)
        if (const quint64 key = phoneKey(phone.toUtf8()))
            keys.phones.append(key);
    for (const QString &mail : c.mails)
        if (const quint64 key = mailKey(mail.toUtf8()))
            keys.mails.append(key);
    // Names count only together with a birthday that can be read, so without one their key stays
    // 0. The 7th of March is stored as 307.
    if (!c.birthday.isEmpty())
        if (const std::optional<BirthdayDate> date = birthdayDateOf(QStringView(c.birthday), today)) {
            keys.names = nameKey(c.family.toUtf8(), c.name.toUtf8());
            keys.birthday = date->month * 100 + date->day;
            keys.year = date->year;
        }
    return keys;
}

std::vector<DuplicateGroup> findDuplicates(const std::vector<DuplicateCandidate> &contacts, const QDate &today,
                                           const ApartPairs &apart, const std::atomic_bool *cancelled)
{
    std::vector<DuplicateKeys> keys;
    keys.reserve(contacts.size());
    for (const DuplicateCandidate &contact : contacts)
        keys.push_back(duplicateKeys(contact, today));
    return findDuplicates(keys, apart, cancelled);
}

std::vector<DuplicateGroup> findDuplicates(const std::vector<DuplicateKeys> &contacts, const ApartPairs &apart,
                                           const std::atomic_bool *cancelled)
{
    std::vector<Link> links;
    // A contact is linked to the first holder of the key only, so five contacts sharing one phone
    // give four links, not ten. A number listed twice within one contact finds itself and gives no
    // link.
    const auto linkTo = [&links](FirstOf &first, quint64 key, quint32 i, unsigned reason) {
        if (const quint32 other = first.firstOr(key, i); other != i)
            links.push_back({other, i, reason});
    };
    FirstOf byPhone(contacts.size() * 2), byMail(contacts.size()), byNameAndDate(contacts.size()),
        byNameAndDay(contacts.size()), yearlessOfDay(16);
    std::vector<std::pair<quint64, quint32>> yearless;
    for (quint32 i = 0; i < quint32(contacts.size()); ++i) {
        if (cancelled && (i & 4095) == 0 && *cancelled)
            return {};
        const DuplicateKeys &c = contacts[i];
        for (const quint64 phone : c.phones)
            linkTo(byPhone, phone, i, SamePhone);
        for (const quint64 mail : c.mails)
            linkTo(byMail, mail, i, SameMail);
        if (!c.names || !c.birthday)
            continue;
        // The same names on the same day: of the same year, or of a year
        // one of them does not say.
        const quint64 day = mixed(c.names, quint64(c.birthday));
        // Different years must not link directly, so the year is mixed into the key here, while
        // the plain day key only records the first contact with a year, for the yearless ones.
        if (c.year) {
            linkTo(byNameAndDate, mixed(day, quint64(c.year)), i, SameNameAndBirthday);
            byNameAndDay.firstOr(day, i);
        } else {
            linkTo(yearlessOfDay, day, i, SameNameAndBirthday);
            yearless.emplace_back(day, i);
        }
    }
    // This waits until all contacts are read, since the one with a year may come later in the
    // table. Given the same names and day with no year, 1980 and 1985 in that order, the first
    // links to 1980 only, and 1985 stays out.
    for (const auto &[day, i] : yearless)
        if (const quint32 *other = byNameAndDay.find(day))
            links.push_back({*other, i, SameNameAndBirthday});

    const auto isApart = [&](const Link &link) {
        return apart && apart(contacts[link.a].rowId, contacts[link.b].rowId);
    };
    Groups groups(contacts.size());
    // Only the direct link is dropped: two contacts kept apart still share a group when both are
    // linked to a third.
    for (const Link &link : links)
        if (!isApart(link))
            groups.join(link.a, link.b);
    QHash<quint32, DuplicateGroup> byRoot;
    // Roots change while groups are being joined, so they serve as hash keys only after the last
    // join.
    for (const Link &link : links) {
        if (isApart(link))
            continue;
        DuplicateGroup &group = byRoot[groups.root(link.a)];
        group.reasons |= link.reason;
        ++group.links;
    }
    if (!byRoot.isEmpty())
        for (quint32 i = 0; i < quint32(contacts.size()); ++i)
            if (const auto group = byRoot.find(groups.root(i)); group != byRoot.end())
                group->rowIds.push_back(contacts[i].rowId);
    std::vector<DuplicateGroup> found;
    found.reserve(size_t(byRoot.size()));
    for (DuplicateGroup &group : byRoot)
        if (group.rowIds.size() > 1)
            found.push_back(std::move(group));
    // Counts the different reasons, not their weight: phone and mail (1 | 2) give 2, a phone alone
    // gives 1 however many links it has.
    const auto strength = [](const DuplicateGroup &g) { return std::popcount(g.reasons); };
    std::sort(found.begin(), found.end(), [&](const DuplicateGroup &x, const DuplicateGroup &y) {
        if (strength(x) != strength(y))
            return strength(x) > strength(y);
        if (x.links != y.links)
            return x.links > y.links;
        // The hash yields groups in no fixed order, so the first row id settles ties and keeps the
        // result stable.
        return x.rowIds.front() < y.rowIds.front();
    });
    return found;
}
