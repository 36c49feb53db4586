/*
 * Builds new SQLite contact files and supplies the contacts to fill them with. The functions that
 * write a file go through a Db object, which refuses an existing path, opens the connection, turns
 * SQL errors into std::runtime_error and closes the connection when it goes out of scope. The two
 * generators touch no file: they return plain vectors, which a caller hands to create. Columns are
 * paired with Contact fields purely by position, so the table definition, the INSERT statement and
 * the value array have to change together.
 */
#include "contactdb.h"

#include <QFileInfo>
#include <random>
#include <sqlite3.h>
#include <stdexcept>

namespace ContactDb {
namespace {

// Owns one connection to a file that must not exist yet. The existence check has to come before
// the open, because sqlite3_open would accept an existing database and later statements would then
// change it.
struct Db {
    sqlite3 *handle = nullptr;
    explicit Db(const QString &path)
    {
        if (QFileInfo::exists(path))
            throw std::runtime_error("refusing to overwrite " + path.toStdString());
        if (sqlite3_open(path.toUtf8().constData(), &handle) != SQLITE_OK)
            throw std::runtime_error("cannot create " + path.toStdString());
    }
    ~Db() { sqlite3_close(handle); }
    void exec(const QString &sql)
    {
        // SQLite allocates the message, so it is copied into a std::string and freed before the
        // throw; throwing first would leak it. The fallback text covers a failure that leaves no
        // message.
        char *error = nullptr;
        if (sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : "sqlite error";
            sqlite3_free(error);
            throw std::runtime_error(message);
        }
    }
};

} // namespace

// Lists ID first, as the table does, although the INSERT in create leaves it out. Nothing derives
// the table from this list, so a new column has to be added in both places.
QStringList columns()
{
    return {"ID",        "NikName", "Family", "Name",   "Lastname", "Mobile",
            "HomePhone", "Mail",    "ICQ",    "Adress", "Date",     "group"};
}

// The SQL may hold several statements separated by semicolons, since sqlite3_exec runs them in
// turn and stops at the first error. No transaction is opened here; the caller's SQL can bring its
// own.
void createWithSql(const QString &path, const QString &sql)
{
    Db db(path);
    db.exec(sql);
}

// Contacts get their IDs from SQLite in vector order, starting at 1 in the new table. An empty
// vector still leaves a valid file with an empty table.
void create(const QString &path, const std::vector<Contact> &contacts)
{
    Db db(path);
    // The last column is quoted here and in the INSERT because group is an SQL keyword.
    db.exec("CREATE TABLE Nomirad (ID INTEGER PRIMARY KEY AUTOINCREMENT, NikName TEXT, Family TEXT, Name TEXT, "
            "Lastname TEXT, Mobile TEXT, HomePhone TEXT, Mail TEXT, ICQ TEXT, Adress TEXT, Date TEXT, \"group\" TEXT)");
    // One transaction around all rows; otherwise each INSERT would commit on its own, which is far
    // slower for large counts.
    db.exec("BEGIN");
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db.handle,
                       "INSERT INTO Nomirad (NikName, Family, Name, Lastname, Mobile, HomePhone, Mail, ICQ, Adress, "
                       "Date, \"group\") VALUES (?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &insert, nullptr);
    for (const Contact &c : contacts) {
        // The order must match the column list of the INSERT, as the values are bound by index
        // alone.
        const QString values[] = {c.nikName, c.family, c.name,   c.lastname, c.mobile, c.homePhone,
                                  c.mail,    c.icq,    c.adress, c.date,     c.group};
        // Arrays count from 0 and SQLite parameters from 1, so values[0] goes to parameter 1 and
        // values[10] to parameter 11.
        for (int i = 0; i < 11; ++i) {
            const QByteArray utf8 = values[i].toUtf8();
            // A null QString becomes SQL NULL, while an empty but non-null one is stored as empty
            // text. SQLITE_TRANSIENT makes SQLite copy the bytes, which it needs because utf8 is
            // gone before the statement is stepped.
            if (values[i].isNull())
                sqlite3_bind_null(insert, i + 1);
            else
                sqlite3_bind_text(insert, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(insert) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db.handle));
        // A statement has to be reset before it can take new bindings for the next contact.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    db.exec("COMMIT");
}

// Each entry is filled by position in the order Contact declares its fields, from nikName to
// group, so reordering that struct would silently shift these values.
std::vector<Contact> demoContacts()
{
    return {
        {"Саша", "Петров", "Александр", "Иванович", "+7 916 123-45-67", "+7 495 234-56-78", "a.petrov@mail.ru",
         "123456789", "Москва, ул. Тверская, д. 7, кв. 12", "14.03.1985", "Друзья"},
        {"Маша", "Смирнова", "Мария", "Петровна", "+7 903 765-43-21", "", "masha.smirnova@yandex.ru", "",
         "Санкт-Петербург, Невский пр., д. 28", "02.07.1990", "Семья"},
        {"Шеф", "Кузнецов", "Дмитрий", "Сергеевич", "+7 985 111-22-33", "+7 495 600-10-20", "d.kuznetsov@firma.ru", "",
         "Москва, Ленинский пр., д. 45", "21.11.1972", "Работа"},
        {"Мама", "Иванова", "Ольга", "Николаевна", "+7 926 555-66-77", "+7 499 123-00-11", "", "",
         "Тула, ул. Советская, д. 3", "08.05.1960", "Семья"},
        {"Лёха", "Соколов", "Алексей", "Андреевич", "+7 977 321-00-99", "", "lexa@gmail.com", "556677889",
         "Москва, ул. Профсоюзная, д. 90", "30.01.1988", "Друзья"},
        {"Бухгалтерия", "Волкова", "Наталья", "Викторовна", "+7 915 444-33-22", "+7 495 600-10-25", "buh@firma.ru", "",
         "Москва, Ленинский пр., д. 45, оф. 3", "17.09.1975", "Работа"},
        {"Дядя Ваня", "Иванов", "Иван", "Фёдорович", "+7 910 888-77-66", "+7 4872 55-44-33", "", "",
         "Тула, пр. Ленина, д. 12", "12.12.1958", "Семья"},
        {"Катя", "Морозова", "Екатерина", "Олеговна", "+7 962 101-20-30", "", "katya.m@mail.ru", "334455667",
         "Казань, ул. Баумана, д. 5", "25.06.1993", "Друзья"},
        {"Доктор", "Лебедев", "Сергей", "Павлович", "+7 903 200-30-40", "+7 495 987-65-43", "", "",
         "Москва, поликлиника № 12", "", "Основная"},
        {"Сосед", "Козлов", "Виктор", "Михайлович", "+7 916 700-80-90", "", "", "",
         "Москва, ул. Тверская, д. 7, кв. 14", "03.04.1969", "Основная"},
        {"Оля", "Новикова", "Ольга", "Игоревна", "+7 926 303-40-50", "", "olya.novikova@yandex.ru", "",
         "Екатеринбург, ул. Малышева, д. 21", "19.08.1991", "Друзья"},
        {"Техподдержка", "Попов", "Андрей", "Владимирович", "+7 800 555-35-35", "", "support@firma.ru", "",
         "Москва, Ленинский пр., д. 45", "", "Работа"},
    };
}

// The same count and seed give the same contacts, because everything random comes from one
// std::mt19937. Adding, removing or moving a draw changes the values that follow it, and with them
// the data benchmarks compare.
std::vector<Contact> syntheticContacts(int count, unsigned seed)
{
    static const char *const families[] = {"Иванов",  "Смирнов",  "Кузнецов", "Попов",   "Васильев", "Петров",
                                           "Соколов", "Михайлов", "Новиков",  "Фёдоров", "Морозов",  "Волков"};
    static const char *const names[] = {"Александр", "Дмитрий", "Максим", "Сергей", "Андрей",  "Алексей",
                                        "Анна",      "Мария",   "Елена",  "Ольга",  "Наталья", "Татьяна"};
    static const char *const patronymics[] = {"Иванович", "Петрович", "Сергеевич", "Андреевич",
                                              "Ивановна", "Петровна", "Сергеевна", "Андреевна"};
    static const char *const cities[] = {"Москва", "Санкт-Петербург", "Казань", "Тула", "Екатеринбург"};
    static const char *const groups[] = {"Основная", "Работа", "Семья", "Друзья"};
    std::mt19937 random(seed);
    const auto pick = [&](const auto &array) { return QString::fromUtf8(array[random() % std::size(array)]); };
    std::vector<Contact> contacts;
    contacts.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        Contact c;
        c.family = pick(families);
        c.name = pick(names);
        c.lastname = pick(patronymics);
        // The running number makes nicknames and mail addresses unique even though names repeat;
        // the first contact has number 1.
        c.nikName = QStringLiteral("%1 %2").arg(c.name).arg(i + 1);
        // Each group is padded with zeros to a fixed width: draws of 7, 45, 3 and 60 give "+7 907
        // 045-03-60".
        c.mobile = QStringLiteral("+7 9%1 %2-%3-%4")
                       .arg(random() % 100, 2, 10, QLatin1Char('0'))
                       .arg(random() % 1000, 3, 10, QLatin1Char('0'))
                       .arg(random() % 100, 2, 10, QLatin1Char('0'))
                       .arg(random() % 100, 2, 10, QLatin1Char('0'));
        c.homePhone = QStringLiteral("+7 495 %1-%2-%3")
                          .arg(random() % 1000, 3, 10, QLatin1Char('0'))
                          .arg(random() % 100, 2, 10, QLatin1Char('0'))
                          .arg(random() % 100, 2, 10, QLatin1Char('0'));
        c.mail = QStringLiteral("user%1@example.ru").arg(i + 1);
        // The result lies between 100000000 and 899999999, so it has nine digits.
        c.icq = QString::number(100000000 + random() % 800000000);
        c.adress = QStringLiteral("%1, ул. Садовая, д. %2, кв. %3")
                       .arg(pick(cities))
                       .arg(random() % 200 + 1)
                       .arg(random() % 300 + 1);
        // Days stop at 28 so that every day and month pair is a real date, February included.
        // Years run from 1950 to 2004.
        c.date = QStringLiteral("%1.%2.%3")
                     .arg(random() % 28 + 1, 2, 10, QLatin1Char('0'))
                     .arg(random() % 12 + 1, 2, 10, QLatin1Char('0'))
                     .arg(1950 + random() % 55);
        c.group = pick(groups);
        contacts.push_back(c);
    }
    return contacts;
}

} // namespace ContactDb
