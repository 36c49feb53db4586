#include "birthdaytext.h"
#include "base/apperror.h"
#include "codepage.h"
#include "contactreader.h"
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
            if (property->is("ORG")) {
                if (card.organisation.isEmpty() && !cut)
                    card.organisation = organisationOf(*property, startLine);
                continue;
            }
            if (!mayHaveSlot(*property))
                continue; // photos, notes, unknown properties
            if (cut)
                fail(startLine, QCoreApplication::translate("VCardReader", "значение длиннее 8 МБ."));
            const VCardParameters parameters = property->parameters();
            if (parameters.encoding == "B" || parameters.encoding == "BASE64")
                continue;
            const CardSlot slot = slotOf(*property, parameters);
            if (slot != CardSlot::None)
                card.take(slot, parameters, decoded(*property, parameters, startLine));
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
        return false;
    }

private:
    struct Card {
        ContactRecord record;
        QString formattedName;
        QString organisation;
        QStringList otherPhones; // without a type, or a voice one
        QStringList workPhones;

        void take(CardSlot slot, const VCardParameters &p, const QString &value)
        {
            using F = ContactField;
            const auto setOnce = [this](F field, const QString &text) {
                if (record[field].isEmpty())
                    record[field] = text;
            };
            switch (slot) {
            case CardSlot::Names: {
                const auto parts = vCardComponents(value);
                const auto part = [&parts](qsizetype i) { return i < parts.size() ? parts[i] : QStringView(); };
                setOnce(F::Family, vCardText(part(0)));
                setOnce(F::Name, vCardText(part(1)));
                setOnce(F::Lastname, vCardText(part(2)));
                break;
            }
            case CardSlot::FormattedName:
                if (formattedName.isEmpty())
                    formattedName = vCardText(value);
                break;
            case CardSlot::Nickname:
                return setOnce(F::Nickname, vCardText(value));
            case CardSlot::Mobile:
                return setOnce(F::Mobile, vCardText(value));
            case CardSlot::HomePhone:
                return setOnce(F::HomePhone, vCardText(value));
            case CardSlot::OtherPhone:
                (p.hasType("work") ? workPhones : otherPhones) << vCardText(value);
                break;
            case CardSlot::Mail:
                return setOnce(F::Mail, vCardText(value));
            case CardSlot::Address: {
                QStringList parts;
                for (const QStringView part : vCardComponents(value))
                    if (!part.trimmed().isEmpty())
                        parts << vCardText(part).trimmed();
                return setOnce(F::Address, parts.join(QStringLiteral(", ")));
            }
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
        }

        ContactRecord finish()
        {
            using F = ContactField;
            if (record[F::Mobile].isEmpty() && !otherPhones.isEmpty())
                record[F::Mobile] = otherPhones.takeFirst();
            if (record[F::HomePhone].isEmpty() && !otherPhones.isEmpty())
                record[F::HomePhone] = otherPhones.takeFirst();
            // A work phone is no home phone; it is kept rather than lost
            // when the card has no other.
            if (record[F::Mobile].isEmpty() && !workPhones.isEmpty())
                record[F::Mobile] = workPhones.takeFirst();
            if (record[F::Nickname].isEmpty())
                record[F::Nickname] = formattedName;
            record.giveNicknameFromName(organisation);
            return record;
        }
    };

    // The organisation's name, to list a card that has no other name by;
    // one that cannot be read leaves the card without it rather than
    // refusing the file for a field it does not keep.
    QString organisationOf(const VCardLine &line, int lineNumber) const
    {
        try {
            const QString value = decoded(line, line.parameters(), lineNumber);
            return vCardText(vCardComponents(value).value(0));
        } catch (const AppError &) {
            return {};
        }
    }

    QString decoded(const VCardLine &line, const VCardParameters &p, int lineNumber) const
    {
        const QByteArray unencoded = p.encoding == "QUOTED-PRINTABLE" ? line.unencodedValue(p) : QByteArray();
        const QByteArrayView bytes = p.encoding == "QUOTED-PRINTABLE" ? QByteArrayView(unencoded) : line.value();
        if (!p.charset.isEmpty()) {
            if (std::optional<QString> text = decodeCodePage(bytes, p.charset))
                return *text;
            const QString wrongBytes = isUtf8Name(p.charset) ? invalidUtf8Bytes(bytes) : QString();
            if (!wrongBytes.isEmpty())
                fail(lineNumber,
                     QCoreApplication::translate("VCardReader", "текст не в кодировке UTF-8 (%1).").arg(wrongBytes));
            fail(lineNumber, QCoreApplication::translate("VCardReader", "неизвестная кодировка «%1».")
                                 .arg(QString::fromLatin1(p.charset)));
        }
        if (std::optional<QString> text = decodeStrictUtf8(bytes))
            return *text;
        // Old phones write vCard 2.1 in the system's code page without saying so.
        if (m_version == "2.1")
            if (std::optional<QString> text = decodeCodePage(bytes, "windows-1251"))
                return *text;
        fail(lineNumber, QCoreApplication::translate("VCardReader", "текст не в кодировке UTF-8 (%1).")
                             .arg(invalidUtf8Bytes(bytes)));
    }

    // One property, its folded lines joined (and quoted-printable soft
    // line breaks undone).
    bool readLogicalLine(QByteArray &line, bool &cut, int &startLine)
    {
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
            if (cut || nextCut || line.size() + next.size() > MaxValue)
                cut = true;
            else
                joinVCardLine(line, next);
        }
        return true;
    }

    QByteArray m_pending;
    QByteArray m_next;
    bool m_pendingCut = false;
    bool m_havePending = false;
    int m_pendingLine = 0;
    QByteArray m_version = "2.1";
};

} // namespace

std::unique_ptr<ContactReader> makeVCardReader(QIODevice *device, const QString &fileName)
{
    return std::make_unique<VCardReader>(device, fileName);
}
