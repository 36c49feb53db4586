/*
 * Holds the contact table and its connection through start-up, a change of file and writes by
 * other programs. The constructor wires the parts together and open() starts them; reopen() and
 * switchTo() first try the file on a separate connection and only then touch the live one. In
 * both, the table closes before its connection and opens after it. What the table finds changed by
 * other programs is queued to the event loop before it is shown.
 */
#include "contactstore.h"
#include "data/connection.h"
#include "data/dataerror.h"
#include "data/dataset.h"
#include "data/datasource.h"
#include "data/unopenedtable.h"
#include "desktop/errorboundary.h"
#include "exchange/contacttable.h"
#include "exchange/trash.h"

#include <QDateTime>
#include <QDebug>

// The names given here are the ones the data layer's messages carry.
ContactStore::ContactStore(QObject *parent)
    : QObject(parent), m_connection(new Connection(QStringLiteral("ADOConnection1"), this)),
      m_contacts(new DataSet(QStringLiteral("ADOTable1"), this)),
      m_source(new DataSource(QStringLiteral("DataSource1"), this)),
      m_addTable(new UnopenedTable(QStringLiteral("Table1"), QStringLiteral("default.DB"), this))
{
    m_connection->setFileName(QStringLiteral("Nomirad.mdb"));
    m_contacts->setConnection(m_connection);
    m_contacts->setTableName(QStringLiteral("Nomirad"));
    m_source->setDataSet(m_contacts);
    // A contact deleted here goes to the trash in the delete's own write.
    m_contacts->setRemovalKeeper([this](qint64 rowId) {
        // Handle and table name are asked for at each delete, not captured once, because reopen()
        // and switchTo() open the connection anew under the same DataSet.
        sqlite3 *db = m_connection->handle();
        const ContactTable table(db, m_contacts->tableName());
        return Trash(db).keep(table, rowId, LeftBecause::Deleted);
    });
    connect(m_contacts, &DataSet::foundDeletedElsewhere, this, [this](const QString &contact) {
        // Only the first name queues the report, so a burst gives one message. With three contacts
        // found in one drawing, the first sees an empty list and queues the call, the other two
        // are only appended, and the report names all three.
        if (m_deletedElsewhere.isEmpty())
            QMetaObject::invokeMethod(this, &ContactStore::reportDeletedElsewhere, Qt::QueuedConnection);
        m_deletedElsewhere << QStringLiteral("«%1»").arg(contact);
    });
    connect(m_contacts, &DataSet::foundChangedElsewhere, this, [this](const QString &listedAs, const QString &now) {
        tellOnceShown(tr("Контакта «%1» в базе больше нет: под его номером другая программа записала "
                         "контакт «%2». Показано то, что в базе сейчас.")
                          .arg(listedAs, now));
    });
    connect(m_contacts, &DataSet::fieldsLost, this, [this](const QStringList &fields) {
        // The separator closes one quotation and opens the next, and the message supplies the
        // outer pair: fields A and B come out as «A», «B».
        const QString names = fields.join(QStringLiteral("», «"));
        tellOnceShown(fields.size() == 1 ? tr("Другая программа убрала из таблицы «%1» поле «%2», пока база была "
                                              "открыта здесь. Nomirad показывает его пустым и ничего в него не "
                                              "записывает.")
                                               .arg(m_contacts->tableName(), names)
                                         : tr("Другая программа убрала из таблицы «%1» поля «%2», пока база была "
                                              "открыта здесь. Nomirad показывает их пустыми и ничего в них не "
                                              "записывает.")
                                               .arg(m_contacts->tableName(), names));
    });
}

// The text is captured by value because the caller is gone when the lambda runs. The store is the
// call's context object, so a message still queued when the store is destroyed is dropped.
void ContactStore::tellOnceShown(const QString &message)
{
    // Found while a view was being drawn: told once the drawing is done.
    QMetaObject::invokeMethod(
        this, [message] { ErrorBoundary::report(message); }, Qt::QueuedConnection);
}

void ContactStore::reopen()
{
    {
        // A file that cannot be opened leaves the one open in place.
        Connection probe(QStringLiteral("probe"));
        probe.setFileName(m_connection->absolutePath());
        probe.open();
    }
    // Reached only when the probe opened; its exception would have left the function before
    // anything was closed.
    m_contacts->close();
    m_connection->close();
    m_connection->open();
    m_contacts->open();
}

void ContactStore::setDatabasePath(const QString &path)
{
    m_connection->setFileName(path);
}

QString ContactStore::databasePath() const
{
    // While closed there is only the name as it was set, which may be relative, such as the
    // default one.
    return m_connection->isOpen() ? m_connection->absolutePath() : m_connection->fileName();
}

void ContactStore::switchTo(const QString &path)
{
    // Must be read before openOn() runs, since that overwrites the file name the way back depends
    // on.
    const QString previous = m_connection->isOpen() ? m_connection->absolutePath() : m_connection->fileName();
    const auto openOn = [this](const QString &file) {
        m_contacts->close();
        m_connection->close();
        m_connection->setFileName(file);
        m_connection->open();
        m_contacts->open();
        purgeOldTrash();
    };
    {
        Connection probe(QStringLiteral("probe"));
        probe.setFileName(path);
        probe.open();
    }
    // The probe above tests the connection alone, so a file that opens but lacks a usable table
    // fails only here, after the old one was closed. The caller gets the original exception once
    // the previous file is open again.
    try {
        openOn(path);
    } catch (...) {
        // The table is missing or foreign: back to the file that was open.
        openOn(previous);
        throw;
    }
}

void ContactStore::reportDeletedElsewhere()
{
    // The list is emptied before the message is shown, so a contact found from then on sees an
    // empty list and queues a report of its own.
    const QStringList contacts = std::exchange(m_deletedElsewhere, {});
    ErrorBoundary::report((contacts.size() == 1
                               ? tr("Контакт %1 удалила другая программа после того, как база была открыта "
                                    "здесь: его данных в базе больше нет. Запись можно удалить в "
                                    "редакторе.")
                               : tr("Контакты %1 удалила другая программа после того, как база была "
                                    "открыта здесь: их данных в базе больше нет. Записи можно удалить в "
                                    "редакторе."))
                              .arg(contacts.join(QStringLiteral(", "))));
}

ContactStore::~ContactStore() = default;

void ContactStore::open()
{
    m_connection->open(); // a failure here ends start-up
    // Handlers are tried in order, so ConnectionError has to stand before the more general
    // AppError. In the second case the connection stays open and only the table is missing.
    try {
        m_contacts->open();
        purgeOldTrash();
    } catch (const ConnectionError &) {
        m_connection->close(); // a damaged file ends start-up too
        throw;
    } catch (const AppError &e) {
        ErrorBoundary::report(e.message()); // the window is made, without contacts
    }
}

void ContactStore::purgeOldTrash()
{
    // A read-only file cannot be purged, and one without a trash has nothing to purge.
    if (m_connection->isReadOnly() || !Trash::existsIn(m_connection->handle()))
        return;
    try {
        Trash(m_connection->handle()).purge(QDateTime::currentDateTimeUtc().addDays(-Trash::KeepDays));
    } catch (const AppError &error) {
        // Tried again at the next start; nothing is lost meanwhile.
        qWarning().noquote() << "the trash was not emptied of old contacts:" << error.message();
    }
}

void ContactStore::postPending()
{
    // After a table error in open() the store lives on with an inactive table, which has no record
    // to post.
    if (m_contacts->isActive())
        m_contacts->checkBrowseMode();
}
