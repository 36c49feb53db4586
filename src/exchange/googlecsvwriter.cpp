/*
 * Turns contacts into rows of a CSV table with Google Contacts' columns. Creating the writer puts
 * the header row, and each write() then puts one row. A row is filled in two passes: first the
 * contact's own fields with their labels, then the kept vCard lines that no own field shows, which
 * go to the second mail and third phone columns or are joined into organisation, title, website
 * and notes. Both passes ask isShownLine(), so a line already shown by a field is not written
 * again.
 */
#include "birthdays/birthdaytext.h"
#include "contactwriter.h"
#include "keptlines.h"

#include <QStringList>

namespace {

using F = ContactField;

// The columns Google Contacts' own export has and its import maps; what
// else a contact keeps goes as Google writes several values, "a ::: b".
const char *const Header[] = {
    "First Name",
    "Middle Name",
    "Last Name",
    "Nickname",
    "Birthday",
    "Labels",
    "E-mail 1 - Label",
    "E-mail 1 - Value",
    "E-mail 2 - Label",
    "E-mail 2 - Value",
    "Phone 1 - Label",
    "Phone 1 - Value",
    "Phone 2 - Label",
    "Phone 2 - Value",
    "Phone 3 - Label",
    "Phone 3 - Value",
    "Address 1 - Label",
    "Address 1 - Formatted",
    "Organization Name",
    "Organization Title",
    "Website 1 - Value",
    "Notes",
    "Custom Field 1 - Label",
    "Custom Field 1 - Value",
};
// Indexes into a row, in the same order as Header: a column added to one must be added at the same
// place in the other, or values land under the wrong heading.
enum Column {
    First,
    Middle,
    Last,
    Nickname,
    Birthday,
    Labels,
    Mail1Label,
    Mail1,
    Mail2Label,
    Mail2,
    Phone1Label,
    Phone1,
    Phone2Label,
    Phone2,
    Phone3Label,
    Phone3,
    AddressLabel,
    Address,
    Organisation,
    Title,
    Website,
    Notes,
    CustomLabel,
    Custom,
    ColumnCount
};

// Google's birthdays: "1980-05-12", or "--05-12" without a year.
QString googleBirthday(const QString &stored)
{
    QString iso = isoBirthday(stored);
    // Six characters is the form without a year: "--0512" gets its hyphen at index 4 and becomes
    // "--05-12". Text that gives no ISO date is passed on as it was stored.
    if (iso.startsWith(QLatin1String("--")) && iso.size() == 6)
        iso.insert(4, QLatin1Char('-'));
    return iso.isEmpty() ? stored : iso;
}

class GoogleCsvWriter : public ContactWriter {
public:
    explicit GoogleCsvWriter(QIODevice *device) : ContactWriter(device)
    {
        QStringList header;
        for (const char *name : Header)
            header << QLatin1String(name);
        put(csvLineOf(header) + "\r\n");
    }

    void write(const ContactRecord &c) override
    {
        QStringList row(ColumnCount);
        row[First] = c[F::Name];
        row[Middle] = c[F::Lastname];
        row[Last] = c[F::Family];
        row[Nickname] = c[F::Nickname];
        row[Birthday] = c[F::Birthday].isEmpty() ? QString() : googleBirthday(c[F::Birthday]);
        row[Labels] = c[F::Group];
        // Sets label and value together, so an empty field leaves both cells blank.
        const auto labelled = [&row](Column label, Column value, const QString &text, const char *name) {
            if (!text.isEmpty()) {
                row[label] = QLatin1String(name);
                row[value] = text;
            }
        };
        // A field's value that came with types of its own (a shown line)
        // is labelled by them.
        const auto labelOf = [&c](QByteArrayView name, const QString &value, const char *own) -> const char * {
            // Returning from the inner lambda ends one line, not the search: with several matching
            // lines the last one decides. Without a match the field's own label stays.
            const char *found = own;
            forEachKeptLine(c.kept, [&](QByteArrayView line) {
                const std::optional<VCardLine> property = VCardLine::split(line);
                if (!property || !property->is(name) || !isShownLine(*property)
                    || vCardText(QString::fromUtf8(property->value())) != value)
                    return;
                const VCardParameters parameters = property->parameters();
                // "cell" is tested first, so a number typed both cell and work becomes "Mobile".
                found = parameters.hasType("cell")   ? "Mobile"
                        : parameters.hasType("work") ? "Work"
                        : parameters.hasType("home") ? "Home"
                                                     : "Other";
            });
            return found;
        };
        labelled(Mail1Label, Mail1, c[F::Mail], labelOf("EMAIL", c[F::Mail], "Other"));
        labelled(Phone1Label, Phone1, c[F::Mobile], labelOf("TEL", c[F::Mobile], "Mobile"));
        labelled(Phone2Label, Phone2, c[F::HomePhone], labelOf("TEL", c[F::HomePhone], "Home"));
        labelled(AddressLabel, Address, c[F::Address], "Home");
        labelled(CustomLabel, Custom, c[F::Icq], "ICQ");
        const auto add = [&row](Column column, const QString &value) {
            row[column] += (row[column].isEmpty() ? QString() : QStringLiteral(" ::: ")) + value;
        };
        forEachKeptLine(c.kept, [&](QByteArrayView line) {
            const std::optional<VCardLine> property = VCardLine::split(line);
            if (!property || isShownLine(*property)) // a field's own, written above
                return;
            const QString value = vCardText(QString::fromUtf8(property->value()));
            if (property->is("TEL")) {
                add(Phone3, value);
                // The first extra number sets the label; later ones join the value beneath it, as
                // in "111 ::: 222".
                if (row[Phone3Label].isEmpty())
                    row[Phone3Label] =
                        property->parameters().hasType("work") ? QStringLiteral("Work") : QStringLiteral("Other");
            } else if (property->is("EMAIL")) {
                add(Mail2, value);
                row[Mail2Label] = QStringLiteral("Other");
            } else if (property->is("ORG")) {
                // Split while still escaped, then decoded, so that an escaped semicolon inside the
                // name is not taken for a separator. The first component is the organisation's
                // name.
                add(Organisation, vCardText(vCardComponents(QString::fromUtf8(property->value())).value(0)));
            } else if (property->is("TITLE")) {
                add(Title, value);
            } else if (property->is("URL")) {
                add(Website, value);
            } else if (property->is("NOTE")) {
                add(Notes, value);
            }
        });
        put(csvLineOf(row) + "\r\n");
    }
};

} // namespace

std::unique_ptr<ContactWriter> makeGoogleCsvWriter(QIODevice *device)
{
    return std::make_unique<GoogleCsvWriter>(device);
}
