/*
 * Gives each contact field its column name and its user-visible label, and finds a display name
 * for a contact that has none. Both name tables are indexed by the integer value of ContactField,
 * so their entries must stand in the order of the enum and change together with ContactFieldCount.
 */
#include "contactrecord.h"

#include <QCoreApplication>
#include <QStringList>

QString columnName(ContactField field)
{
    static const char *const names[ContactFieldCount] = {
        "NikName", "Family", "Name", "Lastname", "Mobile", "HomePhone", "Mail", "ICQ", "Adress", "Date", "group"};
    return QLatin1String(names[int(field)]);
}

QString fieldLabel(ContactField field)
{
    // The labels are only marked for translation here; the lookup happens at each call, so they
    // follow the translator installed at that time.
    static const char *const labels[ContactFieldCount] = {
        QT_TRANSLATE_NOOP("ContactRecord", "Ник"),
        QT_TRANSLATE_NOOP("ContactRecord", "Фамилия"),
        QT_TRANSLATE_NOOP("ContactRecord", "Имя"),
        QT_TRANSLATE_NOOP("ContactRecord", "Отчество"),
        QT_TRANSLATE_NOOP("ContactRecord", "Сотовый номер"),
        QT_TRANSLATE_NOOP("ContactRecord", "Домашний номер"),
        QT_TRANSLATE_NOOP("ContactRecord", "Почтовый адрес"),
        QT_TRANSLATE_NOOP("ContactRecord", "Номер ICQ"),
        QT_TRANSLATE_NOOP("ContactRecord", "Домашний адрес"),
        QT_TRANSLATE_NOOP("ContactRecord", "День рождения"),
        QT_TRANSLATE_NOOP("ContactRecord", "Группа"),
    };
    return QCoreApplication::translate("ContactRecord", labels[int(field)]);
}

bool ContactRecord::isEmpty() const
{
    for (const QString &value : values)
        if (!value.isEmpty())
            return false;
    return true;
}

void ContactRecord::giveNicknameFromName(const QString &organisation)
{
    if (!(*this)[ContactField::Nickname].isEmpty())
        return;
    QStringList parts;
    for (ContactField field : {ContactField::Name, ContactField::Family})
        if (!(*this)[field].trimmed().isEmpty())
            parts << (*this)[field].trimmed();
    QString &nickname = (*this)[ContactField::Nickname];
    nickname = parts.join(QLatin1Char(' '));
    if (nickname.isEmpty())
        nickname = organisation.trimmed();
    // Each step acts only while the nickname is still blank, so the first non-blank value wins.
    // With no name, organisation or e-mail and the mobile "123", the nickname becomes "123".
    for (ContactField field : {ContactField::Mail, ContactField::Mobile, ContactField::HomePhone})
        if (nickname.isEmpty())
            nickname = (*this)[field].trimmed();
}
