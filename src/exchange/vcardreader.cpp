#include "birthdays/birthdaytext.h"
#include "base/apperror.h"
#include "codepage.h"
#include "contactreader.h"
#include "keptlines.h"
#include "vcardfields.h"
#include "vcardline.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

class VCardReader : public ContactReader {
public:
    VCardReader(QIODevice *device, const QString &fileName) : ContactReader(device, fileName) {}

    bool next(ContactRecord &contact) override
    {
        QByteArray line;
        bool cut = false;
        int startLine = 0;
        bool inside = false;
        int nested = 0;
        Card card;
        while (readLogicalLine(line, cut, startLine)) {
            if (line.trimmed().isEmpty())
                continue;
            const std::optional<VCardLine> property = VCardLine::split(line);
            if (!property) {
                if (!inside)
                    fail(startLine,
                         QCoreApplication::translate(
                             "VCardReader", "это не файл vCard (контакт должен начинаться строкой «BEGIN:VCARD»)."));
                fail(startLine, QCoreApplication::translate("VCardReader",
                                                            "строка не похожа на строку vCard (в ней нет двоеточия)."));
            }
            const bool frame = property->is("BEGIN") || property->is("END") || property->is("VERSION");
            const QByteArray rest = frame ? property->value().trimmed().toByteArray().toUpper() : QByteArray();
            if (!inside) {
                if (!property->is("BEGIN") || rest != "VCARD")
                    fail(startLine,
                         QCoreApplication::translate(
                             "VCardReader", "это не файл vCard (контакт должен начинаться строкой «BEGIN:VCARD»)."));
                inside = true;
                m_version = "2.1";
                continue;
            }
            if (property->is("BEGIN")) { // a card inside a card (2.1 AGENT): passed over
                ++nested;
                continue;
            }
            if (property->is("END")) {
                if (nested > 0) {
                    --nested;
                    continue;
                }
                contact = card.finish();
                return true;
            }
            if (nested > 0)
                continue;
            if (property->is("VERSION")) {
                m_version = rest;
                continue;
            }
            if (property->is("PRODID") || property->is("REV"))
                continue; // about the program that wrote the file, not the contact
            if (property->is("ORG") && card.organisation.isEmpty() && !cut)
                card.organisation = organisationOf(*property, startLine);
            if (cut) {
                if (mayHaveSlot(*property))
                    fail(startLine, QCoreApplication::translate("VCardReader", "значение длиннее 8 МБ."));
                unreadable(startLine, *property, QCoreApplication::translate("VCardReader", "значение длиннее 8 МБ"));
                continue;
            }
            if (!mayHaveSlot(*property)) {
                keep(card.record.kept, line, *property, startLine);
                continue;
            }
            const VCardParameters parameters = property->parameters();
            const CardSlot slot = parameters.encoding == "B" || parameters.encoding == "BASE64"
                                      ? CardSlot::None
                                      : slotOf(*property, parameters);
            if (slot == CardSlot::None) {
                keep(card.record.kept, line, *property, startLine);
                continue;
            }
            const QString value = decoded(*property, parameters, startLine);
            const bool taken = card.take(slot, parameters, value);
            // (asked only when a line is kept: most lines of a file are not)
            const auto decodedValue = [&]() -> const QString * {
                return plainUtf8(*property, parameters) ? nullptr : &value;
            };
            // An address's parts and type, a name's title and suffix, a
            // phone's or e-mail's group (and the label it names), its pref
            // and further types: kept with a mark, to go back out while the
            // field is unchanged.
            if (taken && shownAsWritten(slot, *property, parameters, value))
                keepShownLine(card.record.kept, line, *property, decodedValue(), cardVersion());
            if (!taken) {
                QByteArray kept;
                keepCardLine(kept, line, *property, decodedValue(), cardVersion());
                if (slot == CardSlot::OtherPhone) {
                    // Marked shown only should it fill a field (few do).
                    const qsizetype nameEnd =
                        (property->group().isEmpty() ? 0 : property->group().size() + 1) + property->name().size();
                    card.otherPhones.append(
                        {phoneNumber(value), kept,
                         shownAsWritten(CardSlot::Mobile, *property, parameters, value) ? nameEnd : -1,
                         parameters.hasType("work")});
                } else {
                    card.record.kept += kept;
                }
            }
        }
        if (inside) {
            // Some programs leave the last card without its END line: it is
            // taken as it is, and the summary says so.
            note(QCoreApplication::translate("VCardReader",
                                             "Файл обрывается посреди последнего контакта (нет строки «END:VCARD», "
                                             "строка %1): контакт взят, как есть.")
                     .arg(lineNumber()));
            contact = card.finish();
            return true;
        }
        if (m_unreadable > 5 && !m_toldUnreadable) {
            m_toldUnreadable = true;
            note(QCoreApplication::translate("VCardReader", "Не прочитано и не сохранено ещё свойств: %1.")
                     .arg(m_unreadable - 5));
        }
        return false;
    }

private:
    struct Card {
        ContactRecord record;
        QString formattedName;
        QString organisation;
        // Phones neither mobile nor home: they fill an empty field, else
        // stay in the card.
        struct Phone {
            QString value;
            QByteArray line;
            qsizetype shownMarkAt = -1; // where the line is marked shown when it fills a field; -1: not kept then
            bool work = false;
        };
        QList<Phone> otherPhones;

        // False when the value goes to no field (the field has one already).
        bool take(CardSlot slot, const VCardParameters &p, const QString &value)
        {
            using F = ContactField;
            const auto setOnce = [this](F field, const QString &text) {
                if (!record[field].isEmpty())
                    return false;
                record[field] = text;
                return true;
            };
            switch (slot) {
            case CardSlot::Names: {
                if (!record[F::Family].isEmpty() || !record[F::Name].isEmpty() || !record[F::Lastname].isEmpty())
                    return false;
                const auto parts = vCardComponents(value);
                const auto part = [&parts](qsizetype i) { return i < parts.size() ? parts[i] : QStringView(); };
                setOnce(F::Family, vCardText(part(0)));
                setOnce(F::Name, vCardText(part(1)));
                setOnce(F::Lastname, vCardText(part(2)));
                return true;
            }
            case CardSlot::FormattedName:
                if (formattedName.isEmpty())
                    formattedName = vCardText(value);
                return true;
            case CardSlot::Nickname:
                return setOnce(F::Nickname, vCardText(value));
            case CardSlot::Mobile:
                return setOnce(F::Mobile, phoneNumber(value));
            case CardSlot::HomePhone:
                return setOnce(F::HomePhone, phoneNumber(value));
            case CardSlot::OtherPhone:
                return false;
            case CardSlot::Mail:
                return setOnce(F::Mail, vCardText(value));
            case CardSlot::Address:
                return setOnce(F::Address, addressFieldText(value));
            case CardSlot::Birthday:
                return setOnce(F::Birthday,
                               p.valueType == "TEXT" ? vCardText(value) : storedBirthday(vCardText(value)));
            case CardSlot::Icq:
                return setOnce(F::Icq, vCardText(value.startsWith(QLatin1String("icq:"), Qt::CaseInsensitive)
                                                     ? QStringView(value).sliced(4)
                                                     : QStringView(value)));
            case CardSlot::Group:
                return setOnce(F::Group, vCardText(value));
            case CardSlot::None:
                break;
            }
            return false;
        }

        ContactRecord finish()
        {
            using F = ContactField;
            // An untyped phone fills the mobile field, then the home one; a
            // work phone is no home phone, but fills an empty mobile field
            // rather than leave the contact without a number shown.
            for (bool work : {false, true})
                for (Phone &phone : otherPhones) {
                    if (phone.line.isEmpty() || phone.work != work)
                        continue;
                    F field = record[F::Mobile].isEmpty() ? F::Mobile : F::HomePhone;
                    if (!record[field].isEmpty() || (work && field == F::HomePhone))
                        continue;
                    if (work) {
                        bool anyOther = false;
                        for (const Phone &other : otherPhones)
                            anyOther = anyOther || (!other.work && !other.line.isEmpty());
                        if (anyOther)
                            continue;
                    }
                    record[field] = phone.value;
                    phone.line = phone.shownMarkAt < 0 ? QByteArray() : withShownMark(phone.line, phone.shownMarkAt);
                }
            for (const Phone &phone : std::as_const(otherPhones))
                record.kept += phone.line;
            if (record[F::Nickname].isEmpty())
                record[F::Nickname] = formattedName;
            record.giveNicknameFromName(organisation);
            return record;
        }
    };

    CardVersion cardVersion() const
    {
        if (m_version == "2.1" || m_version == "2.0")
            return CardVersion::V21;
        return m_version == "4.0" ? CardVersion::V40 : CardVersion::V30;
    }

    // Whether a line a field takes says more than the field's own line
    // would write back.
    static bool shownAsWritten(CardSlot slot, const VCardLine &line, const VCardParameters &parameters,
                               const QString &value)
    {
        switch (slot) {
        case CardSlot::Address:
            return true;
        case CardSlot::Names:
            return hasTitleOrSuffix(value);
        case CardSlot::Mobile:
        case CardSlot::HomePhone:
        case CardSlot::Mail: {
            if (!line.group().isEmpty() || !parameters.valueType.isEmpty())
                return true;
            const QByteArrayView own = slot == CardSlot::Mobile      ? "cell"
                                       : slot == CardSlot::HomePhone ? "home"
                                                                     : "internet";
            // The types (read already) are the field's own one, or none
            // for an e-mail; and no parameter but a type, a charset or an
            // encoding is named (a label, a 4.0 PREF=1).
            if (parameters.types.size() > 1 || (parameters.types.size() == 1 && parameters.types.front() != own)
                || (parameters.types.isEmpty() && slot != CardSlot::Mail))
                return true;
            for (QByteArrayView rest = line.parameterText(); !rest.isEmpty();) {
                const qsizetype end = rest.indexOf(';');
                const QByteArrayView one = end < 0 ? rest : rest.first(end);
                rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
                if (const qsizetype equals = one.indexOf('='); equals >= 0 && !sameVCardWord(one.first(equals), "TYPE")
                                                               && !sameVCardWord(one.first(equals), "CHARSET")
                                                               && !sameVCardWord(one.first(equals), "ENCODING"))
                    return true;
            }
            return false;
        }
        default:
            return false;
        }
    }

    // A line no field holds goes into the card's kept lines, in UTF-8; one
    // that cannot be read is left out, and the summary says which.
    void keep(QByteArray &kept, QByteArrayView raw, const VCardLine &line, int lineNumber)
    {
        const VCardParameters parameters = line.parameters();
        if (plainUtf8(line, parameters)) {
            keepCardLine(kept, raw, line, nullptr, cardVersion());
            return;
        }
        QString why;
        if (const std::optional<QString> value = decodedOrWhy(line, parameters, why))
            keepCardLine(kept, raw, line, &*value, cardVersion());
        else
            unreadable(lineNumber, line, why);
    }

    static bool hasTitleOrSuffix(const QString &names)
    {
        // Parts 3 and 4 of an N value, counted from 0, have no field of their own. Either may be
        // absent, so the size is tested before each.
        const auto parts = vCardComponents(names);
        return (parts.size() > 3 && !parts[3].trimmed().isEmpty())
               || (parts.size() > 4 && !parts[4].trimmed().isEmpty());
    }

    // Whether the value can be kept as its bytes stand.
    static bool plainUtf8(const VCardLine &line, const VCardParameters &p)
    {
        // Base64 is plain ASCII whatever charset the line names, so it is tested first. Otherwise
        // an encoding to undo, a named charset or invalid UTF-8 means the value has to be decoded.
        if (p.encoding == "B" || p.encoding == "BASE64")
            return true;
        return p.encoding != "QUOTED-PRINTABLE" && p.charset.isEmpty() && line.value().isValidUtf8();
    }

    void unreadable(int lineNumber, const VCardLine &line, const QString &why)
    {
        // Counts beyond five too, though without a note, since next() reports the excess. The
        // count runs over the whole file, not one card.
        if (++m_unreadable > 5)
            return;
        note(QCoreApplication::translate("VCardReader", "Свойство %1 в строке %2 не прочитано и не сохранено: %3")
                 .arg(QString::fromUtf8(line.name()))
                 .arg(lineNumber)
                 .arg(why));
    }

    // The organisation's name, to list a card that has no other name by;
    // one that cannot be read leaves the card without it rather than
    // refusing the file for a field it does not keep.
    QString organisationOf(const VCardLine &line, int lineNumber) const
    {
        try {
            const QString value = decoded(line, line.parameters(), lineNumber);
            // Only the first component is the name: "Shop;Sales" gives "Shop". value(0) gives an
            // empty text if there are no components.
            return vCardText(vCardComponents(value).value(0));
        } catch (const AppError &) {
            return {};
        }
    }

    // For values a field needs: the reason found by decodedOrWhy() becomes an error naming the
    // line, and the text is returned only if there is one.
    QString decoded(const VCardLine &line, const VCardParameters &p, int lineNumber) const
    {
        QString why;
        std::optional<QString> text = decodedOrWhy(line, p, why);
        if (!text)
            fail(lineNumber, why);
        return *std::move(text);
    }

    // `why` is set only when nothing is returned. A named charset is the only one tried, with no
    // fallback to another.
    std::optional<QString> decodedOrWhy(const VCardLine &line, const VCardParameters &p, QString &why) const
    {
        // Has to outlive `bytes`, which is only a view into it for quoted-printable values.
        const QByteArray unencoded = p.encoding == "QUOTED-PRINTABLE" ? line.unencodedValue(p) : QByteArray();
        const QByteArrayView bytes = p.encoding == "QUOTED-PRINTABLE" ? QByteArrayView(unencoded) : line.value();
        if (!p.charset.isEmpty()) {
            if (std::optional<QString> text = decodeCodePage(bytes, p.charset))
                return text;
            const QString wrongBytes = isUtf8Name(p.charset) ? invalidUtf8Bytes(bytes) : QString();
            why = !wrongBytes.isEmpty()
                      ? QCoreApplication::translate("VCardReader", "текст не в кодировке UTF-8 (%1).").arg(wrongBytes)
                      : QCoreApplication::translate("VCardReader", "неизвестная кодировка «%1».")
                            .arg(QString::fromLatin1(p.charset));
            return std::nullopt;
        }
        // UTF-8 has to be tried first: its strict check rejects most text in other encodings,
        // while windows-1251 gives a character to nearly every byte and would turn valid UTF-8
        // into wrong letters.
        if (std::optional<QString> text = decodeStrictUtf8(bytes))
            return text;
        // Old phones write vCard 2.1 in the system's code page without saying so.
        if (m_version == "2.1")
            if (std::optional<QString> text = decodeCodePage(bytes, "windows-1251"))
                return text;
        why =
            QCoreApplication::translate("VCardReader", "текст не в кодировке UTF-8 (%1).").arg(invalidUtf8Bytes(bytes));
        return std::nullopt;
    }

    // One property, its folded lines joined (and quoted-printable soft
    // line breaks undone).
    bool readLogicalLine(QByteArray &line, bool &cut, int &startLine)
    {
        // A line's end is known only once the raw line after it has been seen not to continue it.
        // That raw line waits in m_pending and begins the next call, with its own number and cut
        // flag.
        if (!m_havePending) {
            if (!readRawLine(m_pending, m_pendingCut))
                return false;
            m_pendingLine = lineNumber();
        }
        // The lines' buffers change hands rather than being copied: one
        // allocation a line less.
        line.swap(m_pending);
        cut = m_pendingCut;
        startLine = m_pendingLine;
        m_havePending = false;
        QByteArray &next = m_next;
        bool nextCut = false;
        while (readRawLine(next, nextCut)) {
            if (!continuesVCardLine(line, next)) {
                m_pending.swap(next);
                m_pendingCut = nextCut;
                m_havePending = true;
                m_pendingLine = lineNumber();
                return true;
            }
            // Once the size limit is passed, the remaining continuation lines are still read but
            // no longer added. This bounds the memory used and leaves the reader at the start of
            // the next property.
            if (cut || nextCut || line.size() + next.size() > MaxValue)
                cut = true;
            else
                joinVCardLine(line, next);
        }
        // The input ended while looking ahead. The line in hand is complete, and with nothing
        // pending the next call tries to read and returns false.
        return true;
    }

    QByteArray m_pending;
    QByteArray m_next;
    bool m_pendingCut = false;
    bool m_havePending = false;
    int m_pendingLine = 0;
    QByteArray m_version = "2.1";
    int m_unreadable = 0;
    bool m_toldUnreadable = false;
};

} // namespace

std::unique_ptr<ContactReader> makeVCardReader(QIODevice *device, const QString &fileName)
{
    return std::make_unique<VCardReader>(device, fileName);
}
