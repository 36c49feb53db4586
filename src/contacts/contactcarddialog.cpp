/*
 * Shows one contact's card as a form and writes each edit straight into m_card, so the dialog
 * needs no gathering step when it is accepted. build() makes the rows from the card's entries and
 * runs again when an entry is added. Rows remember an entry's key and look up its index at every
 * use, because adding entries may move indexes. The photo sits in a column outside the form and is
 * redrawn by showPhoto() alone. Failures are thrown as AppError from handlers wrapped in
 * ErrorBoundary::guarded.
 */
#include "contactcarddialog.h"
#include "base/apperror.h"
#include "birthdays/birthdaytext.h"
#include "desktop/errorboundary.h"
#include "exchange/vcardline.h"

#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

constexpr int PhotoSide = 512;              // the most a photo keeps, each way
// 20 << 20 is 20 × 1,048,576 = 20,971,520 bytes; a file of exactly that size is still taken.
constexpr qint64 PhotoFileLimit = 20 << 20; // a larger file is refused before it is read
// In logical pixels: showPhoto() multiplies it by the screen's ratio.
constexpr int ShownPhotoSide = 128;

// Properties the card's own rows show; the rest are listed as they came.
const QList<QByteArray> &shownProperties()
{
    // Names are in upper case because addOtherLines() compares them that way. PHOTO, X-ABLABEL and
    // UID have no text row in the form, but being here keeps them out of the list of other
    // properties. GEO is not here, so it is listed there as well as used by the map button.
    static const QList<QByteArray> names = {"N",     "NICKNAME", "ORG",        "TITLE",     "TEL",
                                            "EMAIL", "URL",      "ADR",        "BDAY",      "NOTE",
                                            "PHOTO", "X-ICQ",    "CATEGORIES", "X-ABLABEL", "UID"};
    return names;
}

// Drops spaces, brackets, dashes and letters: "+7 (000) 123-45-67" becomes "+70001234567".
QString digitsOfPhone(const QString &number)
{
    QString dialled;
    for (const QChar c : number)
        if (c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('*') || c == QLatin1Char('#'))
            dialled += c;
    return dialled;
}

// Whether any pixel is not opaque (an image may carry an alpha channel
// without using it).
bool hasTransparentParts(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return false;
    // One known format lets each scan line be read as QRgb, whatever layout the image came in.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            if (qAlpha(line[x]) < 255)
                return true;
    }
    return false;
}

} // namespace

// The order matters at the end: showPhoto() uses the photo label and the remove button, and
// build() puts its page into m_scroll, so all three must exist first.
ContactCardDialog::ContactCardDialog(const ContactRecord &contact, bool readOnly, QWidget *parent)
    : QDialog(parent), m_card(contact), m_readOnly(readOnly)
{
    setWindowTitle(tr("Карточка контакта — %1").arg(contact[ContactField::Nickname]));
    setAccessibleName(tr("Карточка контакта"));
    auto *layout = new QHBoxLayout;

    auto *photoColumn = new QVBoxLayout;
    m_photo = new QLabel;
    m_photo->setFixedSize(ShownPhotoSide, ShownPhotoSide);
    m_photo->setAlignment(Qt::AlignCenter);
    m_photo->setFrameShape(QFrame::StyledPanel);
    photoColumn->addWidget(m_photo);
    auto *choosePhoto = new QPushButton(tr("Выбрать фото…"));
    choosePhoto->setEnabled(!readOnly);
    // An exception must not pass through Qt's event loop, and setPhotoFromFile() reports refusals
    // by throwing, so the slot is wrapped.
    connect(choosePhoto, &QPushButton::clicked, this, ErrorBoundary::guarded([this] { this->choosePhoto(); }));
    photoColumn->addWidget(choosePhoto);
    m_removePhoto = new QPushButton(tr("Убрать фото"));
    connect(m_removePhoto, &QPushButton::clicked, this, ErrorBoundary::guarded([this] {
                m_card.removePhoto();
                changed();
                showPhoto();
            }));
    photoColumn->addWidget(m_removePhoto);
    photoColumn->addStretch();
    layout->addLayout(photoColumn);

    m_scroll = new QScrollArea;
    // The page follows the width of the view, which is why the horizontal scroll bar can stay off.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setAccessibleName(tr("Данные контакта"));
    layout->addWidget(m_scroll, 1);

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(layout, 1);
    auto *buttons =
        new QDialogButtonBox(readOnly ? QDialogButtonBox::Close : QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    // button() returns null for a button the box was not given, so each text is set only where its
    // button exists. Close has the reject role in Qt, so a read-only card ends through reject()
    // like Cancel.
    if (QPushButton *save = buttons->button(QDialogButtonBox::Save))
        save->setText(tr("Сохранить"));
    if (QPushButton *cancel = buttons->button(QDialogButtonBox::Cancel))
        cancel->setText(tr("Отмена"));
    if (QPushButton *close = buttons->button(QDialogButtonBox::Close))
        close->setText(tr("Закрыть"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(buttons);
    showPhoto();
    build();
    resize(760, 600);
}

// Tells three states apart: no bytes, bytes that do not decode, and an image. The remove button
// depends on the bytes and not on the image, so an unreadable photo can still be removed.
void ContactCardDialog::showPhoto()
{
    const QByteArray bytes = m_card.photo();
    QImage image;
    if (!bytes.isEmpty())
        image.loadFromData(bytes);
    if (image.isNull()) {
        m_photo->setPixmap(QPixmap());
        m_photo->setText(bytes.isEmpty() ? tr("Нет фото") : tr("Фото не читается"));
        m_photo->setAccessibleName(m_photo->text());
    } else {
        const qreal ratio = devicePixelRatioF();
        // Scaled in device pixels and then marked with the ratio, so it stays sharp on dense
        // screens. At ratio 1.5 the box is 192×192: a 512×384 photo becomes 192×144 pixels and
        // takes 128×96 on the page.
        QPixmap shown = QPixmap::fromImage(
            image.scaled(QSize(ShownPhotoSide, ShownPhotoSide) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        shown.setDevicePixelRatio(ratio);
        m_photo->setPixmap(shown);
        m_photo->setAccessibleName(tr("Фото контакта, %1×%2").arg(image.width()).arg(image.height()));
    }
    m_removePhoto->setEnabled(!m_readOnly && !bytes.isEmpty());
}

void ContactCardDialog::choosePhoto()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Фото контакта"), QDir::homePath(),
                                                      tr("Изображения (*.jpg *.jpeg *.png *.gif *.bmp *.webp);;"
                                                         "Все файлы (*)"));
    if (!path.isEmpty())
        setPhotoFromFile(path);
}

// Every refusal throws before m_card is touched, so a rejected file leaves the old photo in place.
// The checks run from cheap to costly: the kind of file, its size, the image's dimensions, then
// decoding.
void ContactCardDialog::setPhotoFromFile(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    // Never returns: the code after each call relies on the throw to stop there.
    const auto refuse = [&shown](const QString &why) {
        throw AppError(tr("Фото из файла «%1» не взято: %2.").arg(shown, why));
    };
    const QFileInfo info(path);
    if (!info.isFile())
        refuse(tr("это не обычный файл"));
    if (info.size() > PhotoFileLimit)
        refuse(tr("файл больше 20 МБ"));
    QImageReader reader(path);
    // The orientation stored in the file is applied to the pixels while reading, so the image
    // saved below is already upright.
    reader.setAutoTransform(true);
    // The reader can usually tell the dimensions without decoding the pixels. The product is taken
    // in qint64, as 60,000 × 60,000 = 3,600,000,000 would overflow an int; 10,000 × 10,000 is
    // exactly the limit and passes.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > 100'000'000)
        refuse(tr("изображение больше 100 мегапикселей"));
    QImage image = reader.read();
    if (image.isNull())
        refuse(tr("это не изображение или оно повреждено"));
    // Only shrinks, keeping proportions: 4000×3000 becomes 512×384, while 300×200 stays as it is.
    if (image.width() > PhotoSide || image.height() > PhotoSide)
        image = image.scaled(PhotoSide, PhotoSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A photo with transparent parts stays PNG; others become JPEG.
    const bool png = hasTransparentParts(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // -1 leaves PNG at its default setting; JPEG is written at quality 90.
    if (!image.save(&buffer, png ? "PNG" : "JPEG", png ? -1 : 90))
        refuse(tr("изображение не удаётся сохранить"));
    m_card.setPhoto(bytes, png ? "PNG" : "JPEG");
    changed();
    showPhoto();
}

void ContactCardDialog::build()
{
    // Built anew when an entry is added: what was typed is in the card already.
    auto *page = new QWidget;
    m_form = new QFormLayout(page);
    // Gives the key of the first entry with this name, adding an empty one when the card has none,
    // so that a fixed row always has an entry to write to. Opening a card can therefore add empty
    // entries to m_card.
    const auto firstOf = [this](QByteArrayView name) {
        if (m_card.indexesOf(name).isEmpty())
            m_card.add(name, {}, QString());
        return m_card.entries()[m_card.indexesOf(name).front()].key;
    };
    addTextRow(tr("Ник"), firstOf("NICKNAME"));
    // The three rows share one N entry and differ only in the component they edit, counted from 0:
    // family name, given name, additional name. ORG below works the same way: "Works;Sales" shows
    // "Works" as the organisation and "Sales" as the department.
    const int names = firstOf("N");
    addTextRow(tr("Фамилия"), names, 0);
    addTextRow(tr("Имя"), names, 1);
    addTextRow(tr("Отчество"), names, 2);
    const int organisation = firstOf("ORG");
    addTextRow(tr("Организация"), organisation, 0);
    addTextRow(tr("Отдел"), organisation, 1);
    addTextRow(tr("Должность"), firstOf("TITLE"));

    // Unlike firstOf(), adds nothing: a card with no phone gets no phone row until the button
    // below adds one, and a card with three gets three rows.
    const auto keysOf = [this](QByteArrayView name) {
        QList<int> keys;
        for (const int i : m_card.indexesOf(name))
            keys << m_card.entries()[i].key;
        return keys;
    };
    for (const int key : keysOf("TEL"))
        addLinkRow(key, tr("Позвонить"),
                   [](const QString &number) { return QUrl(QStringLiteral("tel:") + digitsOfPhone(number)); });
    for (const int key : keysOf("EMAIL"))
        addLinkRow(key, tr("Написать"),
                   [](const QString &mail) { return QUrl(QStringLiteral("mailto:") + mail.trimmed()); });
    // fromUserInput() accepts what people type, such as a host name without a scheme.
    for (const int key : keysOf("URL"))
        addLinkRow(key, tr("Открыть"), [](const QString &page) { return QUrl::fromUserInput(page.trimmed()); });
    for (const int key : keysOf("ADR"))
        addAddressRow(key);
    // A read-only card gets no adding buttons, so addEntry() is out of reach there.
    if (!m_readOnly) {
        auto *adding = new QHBoxLayout;
        for (const auto &[text, name, parameters] :
             {std::tuple(tr("Добавить телефон"), "TEL", "TYPE=CELL"),
              std::tuple(tr("Добавить почту"), "EMAIL", "TYPE=INTERNET"), std::tuple(tr("Добавить сайт"), "URL", ""),
              std::tuple(tr("Добавить адрес"), "ADR", "TYPE=HOME")}) {
            auto *button = new QPushButton(text);
            const QByteArray property = name;
            const QByteArray typed = parameters;
            connect(button, &QPushButton::clicked, this,
                    ErrorBoundary::guarded([this, property, typed] { addEntry(property, typed); }));
            adding->addWidget(button);
        }
        adding->addStretch();
        m_form->addRow(adding);
    }
    // The birthday as the field shows it; ICQ and the group as they are.
    const QList<int> birthdays = m_card.indexesOf("BDAY");
    // The text comes from the record, not from the BDAY entry, whose stored form can differ: the
    // handler below writes an ISO date there.
    auto *birthday = new QLineEdit(record()[ContactField::Birthday]);
    birthday->setAccessibleName(tr("День рождения"));
    birthday->setReadOnly(m_readOnly);
    // add() returns an index, which is turned into a key at once, as the rows made after this one
    // may add entries too.
    const int birthdayKey = birthdays.isEmpty() ? m_card.entries()[m_card.add("BDAY", {}, QString())].key
                                                : m_card.entries()[birthdays.front()].key;
    connect(birthday, &QLineEdit::textEdited, this, [this, birthdayKey](const QString &text) {
        const int i = m_card.indexOfKey(birthdayKey);
        // Three cases: a recognised date is stored in ISO form without parameters; other text is
        // stored trimmed and marked VALUE=text; an emptied field stores an empty value without
        // parameters. The parameters are set each time, so the mark goes away once the text
        // becomes a date.
        const QString iso = isoBirthday(text.trimmed());
        // A date goes out as a date; other text as text, as the field keeps it.
        m_card.setParameters(i, iso.isEmpty() && !text.trimmed().isEmpty() ? "VALUE=text" : "");
        m_card.setText(i, iso.isEmpty() ? text.trimmed() : iso);
        changed();
    });
    m_form->addRow(tr("День рождения"), birthday);
    addTextRow(tr("ICQ"), firstOf("X-ICQ"));
    addTextRow(tr("Группа"), firstOf("CATEGORIES"));
    // Every note gets its own editor; a card without notes gets one empty entry to type into.
    QList<int> notes = keysOf("NOTE");
    if (notes.isEmpty())
        notes << firstOf("NOTE");
    for (const int key : notes)
        addNoteRow(key);
    // Comes last in the form. The entries firstOf() may have added do not appear in it, since
    // their names are all in shownProperties().
    addOtherLines();
    // The scroll area takes ownership of the page and deletes the one it showed before, so m_form
    // belongs to the current page only.
    m_scroll->setWidget(page);
}

// The new entry has no widget yet, so the whole form is made again; nothing typed is lost, as
// every edit is already in m_card.
void ContactCardDialog::addEntry(QByteArrayView name, QByteArrayView parameters)
{
    m_card.add(name, parameters, QString());
    build();
}

// A negative `part` edits the whole value; 0 and up edits that one component of a structured
// value.
void ContactCardDialog::addTextRow(const QString &label, int key, int part)
{
    const int i = m_card.indexOfKey(key);
    auto *edit = new QLineEdit(part < 0 ? m_card.text(i) : m_card.component(i, part));
    edit->setAccessibleName(label);
    edit->setReadOnly(m_readOnly);
    // textEdited comes only from the user's typing, so filling the field from code does not count
    // as a change.
    connect(edit, &QLineEdit::textEdited, this, [this, key, part](const QString &text) {
        const int at = m_card.indexOfKey(key);
        if (part < 0)
            m_card.setText(at, text);
        else
            m_card.setComponent(at, part, text);
        changed();
    });
    m_form->addRow(label, edit);
}

void ContactCardDialog::addNoteRow(int key)
{
    auto *note = new QPlainTextEdit(m_card.text(m_card.indexOfKey(key)));
    note->setAccessibleName(tr("Заметки"));
    note->setReadOnly(m_readOnly);
    // Tab moves on to the next field instead of being typed into the note, which keeps the form
    // usable from the keyboard.
    note->setTabChangesFocus(true);
    note->setFixedHeight(note->fontMetrics().lineSpacing() * 5);
    // QPlainTextEdit has no signal for typing alone. The text is set in the constructor, before
    // this connection, so opening the card does not call changed().
    connect(note, &QPlainTextEdit::textChanged, this, [this, key, note] {
        m_card.setText(m_card.indexOfKey(key), note->toPlainText());
        changed();
    });
    m_form->addRow(tr("Заметки"), note);
}

// One row for a phone, mail or site: an editable label, the value, and buttons to open and copy
// it. `url` turns the value into the link to open, which is all that differs in behaviour between
// the three kinds.
void ContactCardDialog::addLinkRow(int key, const QString &action, const std::function<QUrl(const QString &)> &url)
{
    const int i = m_card.indexOfKey(key);
    const QByteArray name = m_card.entries()[i].name;
    auto *label = new QComboBox;
    label->setEditable(true);
    label->addItems(ContactCard::labelChoices(name));
    // Set before the signal is connected below, so building the row does not write the label back
    // into the card.
    label->setCurrentText(m_card.label(i));
    label->setEnabled(!m_readOnly);
    label->setAccessibleName(tr("Подпись: %1").arg(m_card.label(i)));
    auto *value = new QLineEdit(m_card.text(i));
    value->setAccessibleName(m_card.label(i));
    value->setReadOnly(m_readOnly);
    auto *open = new QPushButton(action);
    auto *copy = new QPushButton(tr("Копировать"));
    // Puts the value into the buttons' accessible names, so a screen reader can tell the same
    // button of several rows apart. It runs once now and after each edit; a blank value disables
    // opening but not copying.
    const auto nameButtons = [open, copy, action, value] {
        open->setAccessibleName(tr("%1: %2").arg(action, value->text()));
        copy->setAccessibleName(tr("Копировать: %1").arg(value->text()));
        open->setEnabled(!value->text().trimmed().isEmpty());
    };
    nameButtons();
    connect(value, &QLineEdit::textEdited, this, [this, key, nameButtons](const QString &text) {
        m_card.setText(m_card.indexOfKey(key), text);
        nameButtons();
        changed();
    });
    connect(label, &QComboBox::currentTextChanged, this, [this, key, value, label](const QString &text) {
        // An emptied box is passed over, so the entry keeps its last label while a new one is
        // being typed. Otherwise each keystroke stores the label: "Home" goes in as "H", "Ho",
        // "Hom", "Home".
        if (text.trimmed().isEmpty() || text == m_card.label(m_card.indexOfKey(key)))
            return;
        m_card.setLabel(m_card.indexOfKey(key), text.trimmed());
        value->setAccessibleName(text.trimmed());
        label->setAccessibleName(tr("Подпись: %1").arg(text.trimmed()));
        changed();
    });
    // `url` is captured as a copy, because the reference this method received may end long before
    // the click. The link is made from the text at the moment of the click, so unsaved edits
    // count.
    connect(open, &QPushButton::clicked, this, ErrorBoundary::guarded([value, url] {
                if (!QDesktopServices::openUrl(url(value->text())))
                    throw AppError(tr("Не удаётся открыть «%1»: на этом компьютере нет программы для таких ссылок.")
                                       .arg(url(value->text()).toString()));
            }));
    connect(copy, &QPushButton::clicked, this, [value] { QGuiApplication::clipboard()->setText(value->text()); });
    auto *row = new QHBoxLayout;
    row->addWidget(value, 1);
    row->addWidget(open);
    row->addWidget(copy);
    m_form->addRow(label, row);
}

// Follows addLinkRow() for the label, but the value is a nested form with one field for each shown
// component, and all of them write to the same ADR entry.
void ContactCardDialog::addAddressRow(int key)
{
    const int i = m_card.indexOfKey(key);
    auto *label = new QComboBox;
    label->setEditable(true);
    label->addItems(ContactCard::labelChoices("ADR"));
    label->setCurrentText(m_card.label(i));
    label->setEnabled(!m_readOnly);
    label->setAccessibleName(tr("Подпись: %1").arg(m_card.label(i)));
    connect(label, &QComboBox::currentTextChanged, this, [this, key](const QString &text) {
        if (text.trimmed().isEmpty() || text == m_card.label(m_card.indexOfKey(key)))
            return;
        m_card.setLabel(m_card.indexOfKey(key), text.trimmed());
        changed();
    });
    auto *parts = new QFormLayout;
    // The numbers are component positions in ADR, counted from 0. Positions 0 and 1, the post
    // office box and the extended address in vCard, have no field here, and the map search and the
    // copy start at 2 as well.
    const std::pair<int, QString> shownParts[] = {
        {2, tr("Улица, дом")}, {3, tr("Город")}, {4, tr("Регион")}, {5, tr("Индекс")}, {6, tr("Страна")}};
    for (const auto &[part, partName] : shownParts) {
        auto *edit = new QLineEdit(m_card.component(i, part));
        edit->setAccessibleName(tr("%1: %2").arg(m_card.label(i), partName));
        edit->setReadOnly(m_readOnly);
        connect(edit, &QLineEdit::textEdited, this, [this, key, part](const QString &text) {
            m_card.setComponent(m_card.indexOfKey(key), part, text);
            changed();
        });
        parts->addRow(partName, edit);
    }
    auto *buttons = new QHBoxLayout;
    auto *map = new QPushButton(tr("На карте"));
    map->setAccessibleName(tr("Показать на карте: %1").arg(m_card.label(i)));
    connect(map, &QPushButton::clicked, this, ErrorBoundary::guarded([this, key] {
                // The card's own point when it has one, else a search of the address.
                QUrl url;
                // The loop only picks the first GEO entry, if there is one. A value "55.7;37.6"
                // becomes "geo:55.7,37.6"; one that already starts with "geo:" gets no second
                // prefix.
                for (const int g : m_card.indexesOf("GEO")) {
                    QString point = m_card.text(g);
                    point.replace(QLatin1Char(';'), QLatin1Char(','));
                    url = QUrl(point.startsWith(QLatin1String("geo:")) ? point : QStringLiteral("geo:") + point);
                    break;
                }
                if (url.isEmpty()) {
                    const int at = m_card.indexOfKey(key);
                    QStringList words;
                    // Blank components are left out, so no stray commas appear: a street "Mira 5"
                    // and a city "Omsk" alone give "Mira 5, Omsk".
                    for (int part = 2; part <= 6; ++part)
                        if (!m_card.component(at, part).trimmed().isEmpty())
                            words << m_card.component(at, part).trimmed();
                    url = QUrl(QStringLiteral("https://www.openstreetmap.org/search"));
                    QUrlQuery query;
                    query.addQueryItem(QStringLiteral("query"), words.join(QStringLiteral(", ")));
                    url.setQuery(query);
                }
                if (!QDesktopServices::openUrl(url))
                    throw AppError(tr("Не удаётся открыть «%1»: на этом компьютере нет программы для таких ссылок.")
                                       .arg(url.toString()));
            }));
    auto *copy = new QPushButton(tr("Копировать"));
    copy->setAccessibleName(tr("Копировать адрес: %1").arg(m_card.label(i)));
    connect(copy, &QPushButton::clicked, this, [this, key] {
        // Read from the card at the click, not when the row was made, so the copy includes what
        // was typed since.
        const int at = m_card.indexOfKey(key);
        QStringList words;
        for (int part = 2; part <= 6; ++part)
            if (!m_card.component(at, part).trimmed().isEmpty())
                words << m_card.component(at, part).trimmed();
        QGuiApplication::clipboard()->setText(words.join(QStringLiteral(", ")));
    });
    buttons->addWidget(map);
    buttons->addWidget(copy);
    buttons->addStretch();
    parts->addRow(buttons);
    m_form->addRow(label, parts);
}

// Lists, read-only, the entries that have no row of their own, so the user can see that the card
// carries them. When there are none, no row is added.
void ContactCardDialog::addOtherLines()
{
    QStringList lines;
    for (const CardEntry &entry : m_card.entries()) {
        // Compared in upper case, since vCard property names do not depend on case.
        if (shownProperties().contains(entry.name.toUpper()))
            continue;
        // The cut at 200 bytes is for display only; the entry in the card keeps its full value.
        const QString value = QString::fromUtf8(entry.value.left(200));
        if (entry.name.toUpper() == "X-NOMIRAD-COLUMN") { // another program's column: by its name
            // The first component is the column's name and all that follows is its value. For
            // "Colour;red" the name has 6 characters, so mid(7) skips the semicolon and the line
            // reads "Colour: red". Further semicolons stay in the value.
            const auto parts = vCardComponents(value);
            lines << vCardText(parts.value(0)) + QStringLiteral(": ") + vCardText(value.mid(parts.value(0).size() + 1));
            continue;
        }
        // Puts the head of the line together again: group "item1", name "X-FOO" and parameters
        // "TYPE=HOME" give "item1.X-FOO;TYPE=HOME". An empty group or empty parameters leave no
        // dot or semicolon behind.
        const QByteArray head = (entry.group.isEmpty() ? QByteArray() : entry.group + '.') + entry.name
                                + (entry.parameters.isEmpty() ? QByteArray() : ';' + entry.parameters);
        lines << QString::fromUtf8(head) + QStringLiteral(": ") + vCardText(value);
    }
    if (lines.isEmpty())
        return;
    auto *other = new QPlainTextEdit(lines.join(QLatin1Char('\n')));
    other->setReadOnly(true);
    other->setTabChangesFocus(true);
    other->setAccessibleName(tr("Другие свойства"));
    // One line more than the text needs, but six at most: two properties get a height of three
    // lines, ten get six and scroll.
    other->setFixedHeight(other->fontMetrics().lineSpacing() * std::min<int>(6, int(lines.size()) + 1));
    m_form->addRow(tr("Другие свойства"), other);
}
