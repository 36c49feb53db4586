/*
 * Runs nomirad-jet-reader on an Access file and turns what it prints into a preview or a new
 * SQLite database. JetTable starts the process and reads the header, column names and kinds, then
 * hands out rows one by one. Beneath it ReaderOutput buffers the output, cuts it into lines and
 * values, and watches for cancelling, silence, too many complaints and a bad exit. Any of these
 * kills the process and throws AppError, so callers see whole values or an exception. The calls
 * must follow the order in which the reader prints.
 */
#include "jetfile.h"
#include "base/apperror.h"
#include "data/newdatabase.h"
#include "data/sqlitetransaction.h"
#include "data/sqlname.h"
#include "contactrecord.h"
#include "workcontrol.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <memory>
#include <optional>

namespace {

constexpr int SilenceLimitMs = 30000;         // no output this long: the reader is stuck
constexpr qint64 WarningLimit = 1 << 20;      // more complaints than this: stuck in a loop
// The reader's MemoBindSize is the same 8 MiB; raising it there needs this raised too, or long
// values end the reading.
constexpr qint64 ValueLimit = (8 << 20) + 16; // a value longer than the reader writes

// The reader's output as it comes, read a value at a time.
class ReaderOutput {
public:
    // The process and the control are held by reference and must outlive this object. The silence
    // clock starts here, so a reader that never prints anything is also caught.
    ReaderOutput(QProcess &process, WorkControl &control, const QString &shown)
        : m_process(process), m_control(control), m_shown(shown)
    {
        m_quiet.start();
    }

    QByteArray line()
    {
        for (;;) {
            const qsizetype end = m_buffer.indexOf('\n', m_position);
            if (end >= 0) {
                QByteArray text = m_buffer.mid(m_position, end - m_position);
                m_position = end + 1;
                return text;
            }
            // The lines read this way are short, such as "NOMIRAD-JET 2" or "C 12"; more than 64
            // unread bytes without a line break cannot be one of them.
            if (m_buffer.size() - m_position > 64)
                fail(QCoreApplication::translate("JetFile", "чтение дало не то, что ожидалось"));
            need();
        }
    }

    // A value: nothing for NULL.
    std::optional<QByteArray> value()
    {
        // The head is looked at without being consumed: "-" for NULL, or the length with its
        // colon, such as "4:".
        const QByteArray head = peekHead();
        if (head == "-") {
            line();
            return std::nullopt;
        }
        bool ok = false;
        const qint64 length = head.left(head.indexOf(':')).toLongLong(&ok);
        if (!ok || length < 0 || length > ValueLimit)
            fail(QCoreApplication::translate("JetFile", "чтение дало не то, что ожидалось"));
        m_position += head.indexOf(':') + 1;
        // For "4:Anna" and its line break, the position has moved past "4:", five bytes are
        // awaited, four are returned and five skipped. Going by length lets a value hold line
        // breaks and colons of its own.
        while (m_buffer.size() - m_position < length + 1)
            need();
        QByteArray bytes = m_buffer.mid(m_position, length);
        m_position += length + 1; // and its line break
        return bytes;
    }

    // Output ending here, between rows, is the normal end; inside a line or value need() makes the
    // same thing an error.
    bool atEnd()
    {
        while (m_position >= m_buffer.size())
            if (!more())
                return true;
        return false;
    }

    [[noreturn]] void fail(const QString &why)
    {
        // Stopped and waited for before the throw, so the process does not go on working while the
        // exception unwinds. Callers that pass finishedWhy() have the exit code read before this
        // kill.
        m_process.kill();
        m_process.waitForFinished(3000);
        throw AppError(
            QCoreApplication::translate("JetFile", "Не удаётся прочитать файл Access «%1»: %2.").arg(m_shown, why));
    }

private:
    QByteArray peekHead()
    {
        for (;;) {
            const qsizetype colon = m_buffer.indexOf(':', m_position);
            const qsizetype end = m_buffer.indexOf('\n', m_position);
            // Whichever comes first decides: in "-" followed by a line break and "4:Anna", the
            // break precedes the colon, so the head is "-" and the colon belongs to the next
            // value.
            if (end >= 0 && (colon < 0 || end < colon))
                return m_buffer.mid(m_position, end - m_position);
            if (colon >= 0)
                return m_buffer.mid(m_position, colon - m_position + 1);
            if (m_buffer.size() - m_position > 32)
                fail(QCoreApplication::translate("JetFile", "чтение дало не то, что ожидалось"));
            need();
        }
    }

    void need()
    {
        if (!more())
            fail(QCoreApplication::translate("JetFile", "чтение оборвалось"));
    }

    // False when the reader has ended and said all it had to say.
    bool more()
    {
        // Drops what has been consumed once it passes 1 MiB, so the buffer does not grow with the
        // whole table. This moves m_position, so no index into the buffer may be kept across
        // need() or more(); the loops above search again after each call.
        if (m_position > (1 << 20)) {
            m_buffer.remove(0, m_position);
            m_position = 0;
        }
        for (;;) {
            if (m_control.cancelled)
                fail(QCoreApplication::translate("JetFile", "отменено"));
            hear(m_process.readAllStandardError());
            if (m_warnings > WarningLimit)
                fail(QCoreApplication::translate("JetFile", "файл повреждён: чтение не кончается"));
            // Output is taken before the process state is looked at, so what an ended reader left
            // behind is still delivered.
            const QByteArray chunk = m_process.readAllStandardOutput();
            if (!chunk.isEmpty()) {
                m_buffer += chunk;
                m_quiet.restart();
                return true;
            }
            if (m_process.state() == QProcess::NotRunning) {
                hear(m_process.readAllStandardError());
                // Exit code 0 is not enough: a complaint about missing pages makes the end a
                // failure as well.
                if (m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0 && !saidDamage())
                    return false;
                fail(finishedWhy());
            }
            // The clock restarts on standard output alone, so a reader that does nothing but
            // complain runs out of time too.
            if (m_quiet.elapsed() > SilenceLimitMs)
                fail(QCoreApplication::translate("JetFile", "файл повреждён: чтение зависло"));
            // Short waits let the loop notice a cancel within about a tenth of a second while the
            // reader is silent.
            m_process.waitForReadyRead(100);
        }
    }

    // What libmdb says on stderr, the first of it kept: it only warns of
    // the pages of a file cut short, and goes on with what it has.
    void hear(const QByteArray &said)
    {
        // Counts all the bytes, also those no longer kept, since WarningLimit lies far above the
        // 64 KiB that m_said holds.
        m_warnings += said.size();
        if (m_said.size() < (64 << 10))
            m_said += said.left((64 << 10) - m_said.size());
    }

    bool saidDamage() const
    {
        // "ends inside a page" is the reader's own message; the others are the texts its
        // WarningWatch looks for. The two lists and that message have to be changed together.
        for (const char *damage : {"beyond EOF", "full page", "reading page", "Unable to read page",
                                   "incorrect memo length", "ends inside a page"})
            if (m_said.contains(damage))
                return true;
        return false;
    }

public:
    // Whether the reader's end says the file is damaged; the last of what
    // it said is read first.
    void failIfDamaged()
    {
        hear(m_process.readAllStandardError());
        if (saidDamage())
            fail(finishedWhy());
    }

private:
    QString finishedWhy()
    {
        // Damage comes first, so a reader that complained of missing pages and then crashed is
        // reported as a file cut short. Codes 3, 4 and 5 are those the reader's readTable() and
        // main() return.
        if (m_process.exitCode() == 5 || saidDamage())
            return QCoreApplication::translate("JetFile", "файл повреждён: он обрезан, в нём нет части его страниц");
        if (m_process.exitStatus() == QProcess::CrashExit)
            return QCoreApplication::translate("JetFile", "файл повреждён (чтение прервалось)");
        if (m_process.exitCode() == 3)
            return QCoreApplication::translate("JetFile", "в нём нет таблицы «Nomirad»");
        if (m_process.exitCode() == 4)
            return QCoreApplication::translate("JetFile", "файл повреждён: прочитаны не все строки таблицы");
        return QCoreApplication::translate("JetFile", "это не файл Access или он повреждён");
    }

    QProcess &m_process;
    WorkControl &m_control;
    QString m_shown;
    QByteArray m_buffer;
    // Bytes before this index are consumed; those from it on are still unread.
    qsizetype m_position = 0;
    qint64 m_warnings = 0;
    QByteArray m_said;
    QElapsedTimer m_quiet;
};

} // namespace

bool isJetFile(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(20);
    // The length 4 is given because the signature begins with a zero byte, at which a plain C
    // string would end. The 15-character name follows at index 4.
    return header.size() == 20 && header.startsWith(QByteArray("\x00\x01\x00\x00", 4))
           && (header.mid(4, 15) == "Standard Jet DB" || header.mid(4, 15) == "Standard ACE DB");
}

QString keptAccessFileName(const QString &jetPath)
{
    const QFileInfo info(jetPath);
    QString kept = info.dir().filePath(info.completeBaseName() + QCoreApplication::translate("JetFile", " (Access)")
                                       + QStringLiteral(".mdb"));
    // exists() is false for a link whose target is gone, so links are asked about separately. For
    // "base.mdb" the names tried are "base (Access).mdb", "base (Access 2).mdb" and so on.
    for (int n = 2; QFileInfo::exists(kept) || QFileInfo(kept).isSymLink(); ++n)
        kept =
            info.dir().filePath(info.completeBaseName() + QCoreApplication::translate("JetFile", " (Access %1)").arg(n)
                                + QStringLiteral(".mdb"));
    return kept;
}

namespace {

// The reader started on a file, its header read: the columns, then the rows.
class JetTable {
public:
    JetTable(const QString &path, const QString &tableName, const QByteArray &codePage, int rowLimit,
             WorkControl &control)
        : m_shown(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()))
    {
        // Installed beside the program; the tests name the one they built.
        const QString own = qEnvironmentVariable("NOMIRAD_JET_READER");
        m_reader.setProgram(
            own.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("nomirad-jet-reader"))
                          : own);
        QStringList arguments{QFileInfo(path).absoluteFilePath(), tableName};
        // Without this argument the reader gives all rows and checks their number against the
        // table's own count, ending with code 4 if some are missing. With a limit it skips that
        // check.
        if (rowLimit > 0)
            arguments << QString::number(rowLimit);
        m_reader.setArguments(arguments);
        if (!codePage.isEmpty()) { // how libmdb decodes Jet 3 text
            // Starts from the program's own environment, because the one set here replaces it
            // entirely for the process.
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("MDB_JET3_CHARSET"), QString::fromLatin1(codePage));
            m_reader.setProcessEnvironment(environment);
        }
        m_reader.start(QIODevice::ReadOnly);
        if (!m_reader.waitForStarted(10000))
            throw AppError(
                QCoreApplication::translate(
                    "JetFile", "Не удаётся прочитать файл Access «%1»: не запускается nomirad-jet-reader (%2).")
                    .arg(m_shown, m_reader.errorString()));
        m_output = std::make_unique<ReaderOutput>(m_reader, control, m_shown);
        // Must equal the first line the reader prints, so a reader speaking another form of the
        // output is refused before anything else is parsed.
        if (m_output->line() != "NOMIRAD-JET 2")
            m_output->fail(QCoreApplication::translate("JetFile", "чтение дало не то, что ожидалось"));
        version = m_output->line().mid(2).toInt();
        const QByteArray columnsLine = m_output->line();
        // "C 12" gives 12. Text that is not a number gives 0 and is refused by the range check
        // below.
        const int count = columnsLine.mid(2).toInt();
        if (!columnsLine.startsWith("C ") || count < 2 || count > 1000)
            m_output->fail(QCoreApplication::translate("JetFile", "в таблице «Nomirad» меньше двух столбцов"));
        for (int i = 0; i < count; ++i)
            columns << QString::fromUtf8(m_output->value().value_or(QByteArray()));
        // A second loop, since the reader prints all the names before the first kind.
        for (int i = 0; i < count; ++i)
            kinds << m_output->value().value_or(QByteArray("text"));
    }

    // The next row's values (nothing for NULL); false after the last.
    bool next(std::vector<std::optional<QByteArray>> &values)
    {
        if (m_output->atEnd())
            return false;
        if (m_output->line() != "R")
            m_output->fail(QCoreApplication::translate("JetFile", "чтение дало не то, что ожидалось"));
        values.resize(columns.size());
        for (auto &value : values)
            value = m_output->value();
        return true;
    }

    ReaderOutput &output() { return *m_output; }
    QProcess &reader() { return m_reader; }

    int version = 0;
    // Shares its indexes with kinds and with the values that next() fills in.
    QStringList columns;
    QByteArrayList kinds; // "counter", "integer", "real", "date" or "text"

private:
    QString m_shown;
    QProcess m_reader;
    // Declared after m_reader, to which it holds a reference, so it is destroyed first.
    std::unique_ptr<ReaderOutput> m_output;
};

} // namespace

JetPreview previewJetFile(const QString &jetPath, const QByteArray &codePage, int rows, const QString &tableName,
                          WorkControl *control)
{
    // Stands in when the caller gives no control. It is declared before the table, which refers to
    // it until the function ends.
    WorkControl own;
    JetTable table(jetPath, tableName, codePage, rows, control ? *control : own);
    JetPreview preview;
    preview.jetVersion = table.version;
    preview.columns = table.columns;
    std::vector<std::optional<QByteArray>> values;
    // Read until next() returns false, so the reader's exit is checked for a preview too. NULL is
    // shown as empty text.
    while (table.next(values)) {
        QStringList row;
        for (const auto &value : values)
            row << QString::fromUtf8(value.value_or(QByteArray()));
        preview.rows << row;
    }
    return preview;
}

void convertJetFile(const QString &jetPath, const QString &target, WorkControl &control, const QByteArray &codePage)
{
    // The reader is started and its header parsed before the target is created, so a file that
    // fails this early leaves no new database behind. The 0 means no row limit.
    JetTable jet(jetPath, QStringLiteral("Nomirad"), codePage, 0, control);
    ReaderOutput &output = jet.output();
    QProcess &reader = jet.reader();
    const QStringList &columns = jet.columns;
    const int count = int(columns.size());
    // The counter (Access's autonumber, «Код» in a Russian Access) stays the
    // key that numbers new contacts; without one, a first column named ID.
    qsizetype key = jet.kinds.indexOf("counter");
    // With neither a counter nor a leading ID, key stays -1 and no column becomes the primary key.
    if (key < 0 && columns.front().compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
        key = 0;
    const auto typeOf = [&](int i) {
        if (i == key)
            return QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
        // A second counter becomes a plain INTEGER, as a table has one primary key. Values other
        // than the key are bound as text, and SQLite's column type turns "42" into a number on
        // storing.
        const QByteArray &kind = jet.kinds[i];
        return kind == "counter" || kind == "integer" ? QStringLiteral(" INTEGER")
               : kind == "real"                       ? QStringLiteral(" REAL")
                                                      : QStringLiteral(" TEXT"); // dates as the program writes them
    };

    // At least 1, because the progress below divides by it.
    const qint64 size = std::max<qint64>(1, QFileInfo(jetPath).size());
    createDatabaseFile(target, [&](sqlite3 *db) {
        QStringList definitions;
        for (int i = 0; i < count; ++i)
            definitions << quoted(columns[i]) + typeOf(i);
        // Covers the table's creation and all its rows: an exception from next() leaves before
        // commit().
        SqliteTransaction write(db);
        sqliteExecute(db, QStringLiteral("CREATE TABLE Nomirad (%1)")
                              .arg(definitions.join(QStringLiteral(", ")))
                              .toUtf8()
                              .constData());
        QStringList places;
        for (int i = 0; i < count; ++i)
            places << QStringLiteral("?");
        SqliteStatement insert(
            db, QStringLiteral("INSERT INTO Nomirad VALUES (%1)").arg(places.join(QLatin1Char(','))).toUtf8());
        // A birthday is a day: Access keeps a time of day beside it
        // («29.12.1899 06:00:00»), which is left behind.
        const qsizetype birthday = columns.indexOf(columnName(ContactField::Birthday), 0);
        // A birthday column of another kind, such as text, is copied whole.
        const bool birthdayIsDate = birthday >= 0 && jet.kinds[birthday] == "date";
        qint64 rows = 0;
        std::vector<std::optional<QByteArray>> values;
        while (jet.next(values)) {
            for (int i = 0; i < count; ++i) {
                // SQLite numbers parameters from 1, hence i + 1 below. A NULL in the key column
                // makes SQLite choose the row's number itself.
                const std::optional<QByteArray> &value = values[i];
                if (!value)
                    insert.bindNull(i + 1);
                else if (i == key)
                    insert.bind(i + 1, value->toLongLong());
                else if (i == birthday && birthdayIsDate && value->size() > 10 && value->at(10) == ' ')
                    insert.bindUtf8(i + 1, value->first(10));
                else
                    insert.bindUtf8(i + 1, *value);
            }
            insert.run();
            // At 300 bytes a row, 2048 rows of a 6,144,000-byte file give 100 permille. The
            // estimate can overshoot, so it stops at 999.
            if (++rows % 1024 == 0) // a row holds a few hundred bytes of the file
                control.permille = int(std::min<qint64>(999, rows * 300 * 1000 / size));
        }
        // The reader's end is looked at once more before the commit: late complaints or a bad exit
        // code throw here, with the rows still uncommitted.
        reader.waitForFinished(10000);
        output.failIfDamaged();
        if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
            output.fail(QCoreApplication::translate("JetFile", "это не файл Access или он повреждён"));
        write.commit();
    });
}
