/*
 * Turns a contact into an editable list of vCard lines and back. The constructor fills m_entries
 * from the exported card, the editing methods change those entries in place, and record() writes
 * them out as a card and lets the vCard reader make the contact. Values stay escaped UTF-8 in the
 * list; text is unescaped on the way out and escaped on the way in. An index is a plain position
 * that must be in range, and it can go stale once add(), remove(), setLabel() or a photo change
 * moves entries; an entry's key does not.
 */
#include "contactcard.h"
#include "base/apperror.h"
#include "contactreader.h"
#include "keptlines.h"
#include "vcardline.h"
#include "vcardwriter.h"

#include <QBuffer>
#include <QCoreApplication>

namespace {

// A type of a property and the word it is shown by. The first entry of a
// property is its word without a type.
struct TypeWord {
    const char *property;
    // Lower case, as typesOf() returns types; empty for the plain word.
    const char *type;
    const char *word;
};
// The order counts twice: label() takes the first row that matches, and labelChoices() offers the
// words in this order.
constexpr TypeWord TypeWords[] = {
    {"TEL", "", QT_TRANSLATE_NOOP("ContactCard", "Телефон")},
    {"TEL", "cell", QT_TRANSLATE_NOOP("ContactCard", "Мобильный")},
    {"TEL", "home", QT_TRANSLATE_NOOP("ContactCard", "Домашний")},
    {"TEL", "work", QT_TRANSLATE_NOOP("ContactCard", "Рабочий")},
    {"TEL", "fax", QT_TRANSLATE_NOOP("ContactCard", "Факс")},
    {"TEL", "pager", QT_TRANSLATE_NOOP("ContactCard", "Пейджер")},
    {"TEL", "car", QT_TRANSLATE_NOOP("ContactCard", "В машине")},
    {"EMAIL", "", QT_TRANSLATE_NOOP("ContactCard", "Почта")},
    {"EMAIL", "home", QT_TRANSLATE_NOOP("ContactCard", "Личная почта")},
    {"EMAIL", "work", QT_TRANSLATE_NOOP("ContactCard", "Рабочая почта")},
    {"URL", "", QT_TRANSLATE_NOOP("ContactCard", "Сайт")},
    {"URL", "home", QT_TRANSLATE_NOOP("ContactCard", "Личный сайт")},
    {"URL", "work", QT_TRANSLATE_NOOP("ContactCard", "Рабочий сайт")},
    {"ADR", "", QT_TRANSLATE_NOOP("ContactCard", "Адрес")},
    {"ADR", "home", QT_TRANSLATE_NOOP("ContactCard", "Домашний адрес")},
    {"ADR", "work", QT_TRANSLATE_NOOP("ContactCard", "Рабочий адрес")},
};

// Apple's own labels, "_$!<Mobile>!$_", as the types they stand for.
constexpr std::pair<const char *, const char *> AppleLabels[] = {
    {"Mobile", "cell"}, {"iPhone", "cell"}, {"Home", "home"}, {"Work", "work"}, {"HomeFAX", "fax"},
    {"WorkFAX", "fax"}, {"Pager", "pager"}, {"HomePage", ""}, {"Other", ""},    {"Main", ""},
};

// An empty type gives the property's plain word; a pair the table lacks, such as EMAIL with
// "cell", gives an empty string.
QString wordOf(QByteArrayView property, QByteArrayView type)
{
    for (const TypeWord &entry : TypeWords)
        if (sameVCardWord(property, entry.property) && type == entry.type)
            return QCoreApplication::translate("ContactCard", entry.word);
    return {};
}

QList<QByteArray> typesOf(QByteArrayView parameters)
{
    // Each value is split at commas once more, so a list that arrives as one value still yields
    // single types; lower case makes them comparable with TypeWords.
    QList<QByteArray> types;
    for (const VCardParameter &parameter : vCardParameters(parameters))
        if (parameter.is("TYPE"))
            for (QByteArrayView value : parameter.values)
                for (const QByteArray &one : value.toByteArray().split(','))
                    types << one.trimmed().toLower();
    return types;
}

QByteArray escaped(const QString &text)
{
    QByteArray out;
    appendVCardText(out, text);
    return out;
}

} // namespace

ContactCard::ContactCard(const ContactRecord &contact) : m_original(contact)
{
    for (const VCardRawLine &raw : vCardLinesOf(vCardOf(contact))) {
        const std::optional<VCardLine> line = VCardLine::split(raw.unfolded);
        if (!line)
            continue;
        // The frame and the name shown are made anew from the rest.
        if (line->is("BEGIN") || line->is("END") || line->is("VERSION") || line->is("FN"))
            continue;
        // The parts are copied out, since the raw line they are read from lasts only for this
        // round of the loop.
        CardEntry entry;
        entry.group = line->group().toByteArray();
        entry.name = line->name().toByteArray();
        entry.parameters = line->parameterText().toByteArray();
        entry.value = line->value().toByteArray();
        if (sameVCardWord(entry.name, "BDAY"))
            m_originalBirthday = entry.value;
        insert(int(m_entries.size()), entry);
    }
}

ContactRecord ContactCard::record() const
{
    QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    for (const CardEntry &entry : m_entries) {
        // A cleared value drops its line from the card; N alone goes out even when empty.
        if (entry.value.isEmpty() && !sameVCardWord(entry.name, "N"))
            continue;
        if (!entry.group.isEmpty())
            card += entry.group + '.';
        card += entry.name;
        if (!entry.parameters.isEmpty())
            card += ';' + entry.parameters;
        card += ':' + entry.value + "\r\n";
    }
    card += "END:VCARD\r\n";
    QBuffer buffer(&card);
    buffer.open(QIODevice::ReadOnly);
    const std::unique_ptr<ContactReader> reader = makeVCardReader(&buffer, QString());
    ContactRecord contact;
    if (!reader->next(contact))
        throw AppError(QCoreApplication::translate("ContactCard", "Карточка контакта не читается."));
    // The card's form of a date need not be the user's: «1.5.80» is 1980-05-01 in ISO and would
    // come back as «01.05.1980». While the first BDAY value is still the one the card began with,
    // the field's own text is put back.
    const QList<int> birthdays = indexesOf("BDAY");
    if (!birthdays.isEmpty() && m_entries[birthdays.front()].value == m_originalBirthday)
        contact[ContactField::Birthday] = m_original[ContactField::Birthday];
    return contact;
}

void ContactCard::insert(int at, CardEntry entry)
{
    // Keys count up from 1 and are not reused, so a key held for a removed entry cannot find
    // another one. Whatever key the caller left in the entry is overwritten.
    entry.key = m_nextKey++;
    m_entries.insert(at, entry);
}

int ContactCard::indexOfKey(int key) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].key == key)
            return i;
    return -1;
}

QList<int> ContactCard::indexesOf(QByteArrayView name) const
{
    QList<int> found;
    for (int i = 0; i < m_entries.size(); ++i)
        if (sameVCardWord(m_entries[i].name, name))
            found << i;
    return found;
}

QString ContactCard::text(int index) const
{
    const CardEntry &entry = m_entries[index];
    // A phone written as a URI, "tel:+7900", is shown as "+7900". The stored value keeps the
    // prefix until setText() replaces it whole.
    QString value = QString::fromUtf8(entry.value);
    if (sameVCardWord(entry.name, "TEL") && value.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
        value.remove(0, 4);
    return vCardText(value);
}

void ContactCard::setText(int index, const QString &text)
{
    m_entries[index].value = escaped(text);
}

QString ContactCard::component(int index, int part) const
{
    // The parts are views into this string, so it has to outlive them. Splitting comes before
    // unescaping, or a semicolon inside a part would pass for a separator.
    const QString value = QString::fromUtf8(m_entries[index].value);
    const auto parts = vCardComponents(value);
    return part < parts.size() ? vCardText(parts[part]) : QString();
}

void ContactCard::setComponent(int index, int part, const QString &text)
{
    const QString value = QString::fromUtf8(m_entries[index].value);
    // The other parts are carried over still escaped; only the new text is escaped, as doing it to
    // all would double their backslashes.
    QList<QByteArray> parts;
    for (const QStringView one : vCardComponents(value))
        parts << one.toUtf8();
    // Missing parts are filled with empty ones: setting part 3 of "a;b" to "x" gives "a;b;;x".
    while (parts.size() <= part)
        parts << QByteArray();
    parts[part] = escaped(text);
    m_entries[index].value = parts.join(';');
}

int ContactCard::labelLine(const QByteArray &group) const
{
    // Entries without a group have no label line; an empty name must not match a stray ungrouped
    // X-ABLabel.
    if (group.isEmpty())
        return -1;
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].group == group && sameVCardWord(m_entries[i].name, "X-ABLABEL"))
            return i;
    return -1;
}

QString ContactCard::label(int index) const
{
    const CardEntry &entry = m_entries[index];
    if (const int line = labelLine(entry.group); line >= 0) {
        const QString written = text(line);
        // The wrapper is four characters on either side: "_$!<Mobile>!$_" has 14, and the 6 from
        // position 4 are "Mobile". That maps to "cell", «Мобильный» for a phone; an e-mail has no
        // such word and falls back to «Почта». A name not in AppleLabels is shown bare.
        if (written.startsWith(QLatin1String("_$!<")) && written.endsWith(QLatin1String(">!$_"))) {
            const QString apple = written.mid(4, written.size() - 8);
            for (const auto &[name, type] : AppleLabels)
                if (apple == QLatin1String(name))
                    return wordOf(entry.name, type).isEmpty() ? wordOf(entry.name, "") : wordOf(entry.name, type);
            return apple;
        }
        return written;
    }
    // With several types the table's order decides, not the card's: "TYPE=FAX,HOME" reads
    // «Домашний», as home stands before fax. Rows with an empty type are passed over here and
    // serve only as the fallback below.
    const QList<QByteArray> types = typesOf(entry.parameters);
    for (const TypeWord &word : TypeWords)
        if (sameVCardWord(entry.name, word.property) && *word.type && types.contains(word.type))
            return QCoreApplication::translate("ContactCard", word.word);
    return wordOf(entry.name, "");
}

QStringList ContactCard::labelChoices(QByteArrayView name)
{
    QStringList words;
    for (const TypeWord &word : TypeWords)
        if (sameVCardWord(name, word.property))
            words << QCoreApplication::translate("ContactCard", word.word);
    return words;
}

void ContactCard::setLabel(int index, const QString &label)
{
    // Setting the label already shown must change nothing: a phone typed HOME,FAX shows
    // «Домашний», and going on would strip it of FAX.
    if (label.trimmed().isEmpty() || label == this->label(index))
        return;
    CardEntry &entry = m_entries[index];
    for (const TypeWord &word : TypeWords) {
        if (!sameVCardWord(entry.name, word.property) || label != QCoreApplication::translate("ContactCard", word.word))
            continue;
        // A type's word: the types are that one (and pref, and an e-mail's
        // internet), and a label of the group gives way.
        QByteArray parameters;
        // For example, "TYPE=CELL,PREF" set to «Домашний» keeps pref, puts home before it and ends
        // as "TYPE=HOME,PREF". The plain word adds no type, so without kept types TYPE disappears
        // altogether.
        QList<QByteArray> kept;
        for (const QByteArray &type : typesOf(entry.parameters))
            if (type == "pref" || type == "internet" || type == "voice")
                kept << type;
        if (*word.type)
            kept.prepend(word.type);
        for (const VCardParameter &parameter : vCardParameters(entry.parameters))
            if (!parameter.is("TYPE"))
                appendVCardParameter(parameters, parameter.name, parameter.values);
        if (!kept.isEmpty())
            parameters += ";TYPE=" + kept.join(',').toUpper();
        // The pieces are joined with a leading ';', which the stored form does not have.
        entry.parameters = parameters.mid(1);
        // This comes last because removing a line shifts the list, after which `entry` may no
        // longer refer to the same entry. If the label stood before the entry, the entry's index
        // drops by one.
        if (const int line = labelLine(entry.group); line >= 0)
            m_entries.removeAt(line);
        return;
    }
    // Free text needs a group to tie the label to its entry, so an ungrouped entry gets the first
    // free name: with item1 and item2 taken, item3. Case is ignored, so "ITEM1" also counts as
    // taken.
    if (entry.group.isEmpty()) {
        for (int n = 1; entry.group.isEmpty(); ++n) {
            const QByteArray group = "item" + QByteArray::number(n);
            bool taken = false;
            for (const CardEntry &other : std::as_const(m_entries))
                taken = taken || other.group.compare(group, Qt::CaseInsensitive) == 0;
            if (!taken)
                entry.group = group;
        }
    }
    // A new label line goes right behind its entry. insert() may move the entries in memory, so
    // `entry` must not be used after it.
    const QByteArray group = entry.group;
    if (const int line = labelLine(group); line >= 0)
        m_entries[line].value = escaped(label);
    else
        insert(index + 1, CardEntry{group, "X-ABLabel", {}, escaped(label)});
}

int ContactCard::add(QByteArrayView name, QByteArrayView parameters, const QString &text)
{
    // After the last of its kind, so phones stay together.
    const QList<int> same = indexesOf(name);
    // Steps over the rest of the last entry's group, so a new phone does not land between a phone
    // and its label: with a phone at 2 and its label at 3, the new one goes to 4.
    int at = same.isEmpty() ? int(m_entries.size()) : same.back() + 1;
    while (at < m_entries.size() && !m_entries[at].group.isEmpty() && m_entries[at].group == m_entries[at - 1].group)
        ++at;
    insert(at, CardEntry{{}, name.toByteArray(), parameters.toByteArray(), escaped(text)});
    return at;
}

void ContactCard::remove(int index)
{
    // Copied before the entry goes, as its label is looked up afterwards. The label line is
    // removed only when no other entry of the group is left to use it, so one call can take out
    // two entries.
    const QByteArray group = m_entries[index].group;
    m_entries.removeAt(index);
    if (const int line = labelLine(group); line >= 0) {
        bool others = false;
        for (const CardEntry &entry : std::as_const(m_entries))
            others = others || (entry.group == group && !sameVCardWord(entry.name, "X-ABLABEL"));
        if (!others)
            m_entries.removeAt(line);
    }
}

QByteArray photoOfLine(QByteArrayView parameters, QByteArrayView value)
{
    // In "data:image/png;base64,..." the part before the comma must end in ";base64"; data in
    // another encoding gives no bytes.
    if (value.startsWith("data:")) {
        const qsizetype comma = value.indexOf(',');
        if (comma > 0 && value.first(comma).endsWith(";base64"))
            return QByteArray::fromBase64(value.sliced(comma + 1).toByteArray());
        return {};
    }
    // Inline data is recognised by ENCODING, "b" or "BASE64" in any case. Without it the value is
    // not decoded, since an address would turn into meaningless bytes.
    for (const VCardParameter &parameter : vCardParameters(parameters))
        if (parameter.is("ENCODING") && !parameter.values.isEmpty()
            && (sameVCardWord(parameter.values.front(), "b") || sameVCardWord(parameter.values.front(), "BASE64")))
            return QByteArray::fromBase64(value.toByteArray());
    return {};
}

QByteArray keptPhoto(QByteArrayView kept)
{
    QByteArray photo;
    // The walk is not stopped early, so lines after the first hit are skipped here. A PHOTO line
    // that yields no bytes leaves the result empty, and the next one is tried.
    forEachKeptLine(kept, [&photo](QByteArrayView line) {
        if (!photo.isEmpty())
            return;
        if (const std::optional<VCardLine> property = VCardLine::split(line); property && property->is("PHOTO"))
            photo = photoOfLine(property->parameterText(), property->value());
    });
    return photo;
}

QByteArray ContactCard::photo() const
{
    for (const int i : indexesOf("PHOTO"))
        if (QByteArray bytes = photoOfLine(m_entries[i].parameters, m_entries[i].value); !bytes.isEmpty())
            return bytes;
    return {};
}

void ContactCard::setPhoto(const QByteArray &bytes, QByteArrayView type)
{
    // The old photos go first, so the lookup below can find only the new line. The base64 is
    // stored directly rather than through add(), which treats its argument as text to escape.
    // Empty bytes leave an empty value, which record() leaves out.
    removePhoto();
    add("PHOTO", "ENCODING=b;TYPE=" + type.toByteArray(), QString());
    m_entries[indexesOf("PHOTO").front()].value = bytes.toBase64();
}

void ContactCard::removePhoto()
{
    // The places are looked up anew each round, as remove() may also take a label line and shift
    // the rest.
    for (QList<int> photos = indexesOf("PHOTO"); !photos.isEmpty(); photos = indexesOf("PHOTO"))
        remove(photos.front());
}
