#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// Writes contact databases: the demo one, synthetic ones for benchmarks,
// and small fixtures for tests. Refuses to overwrite an existing file.
namespace ContactDb {

struct Contact {
    QString nikName, family, name, lastname, mobile, homePhone, mail, icq, adress, date, group;
};

// The columns a database made here has, in order.
QStringList columns();

// Creates the file with the table "Nomirad" and the given contacts.
void create(const QString &path, const std::vector<Contact> &contacts);
// Creates the file with a table of the caller's own making (any SQL).
void createWithSql(const QString &path, const QString &sql);

std::vector<Contact> demoContacts();
std::vector<Contact> syntheticContacts(int count, unsigned seed = 1);

} // namespace ContactDb
