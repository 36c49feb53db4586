#pragma once
#include "contactrecord.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <memory>

// Reads contacts one at a time from a file of another program, so a file
// of any size is read in bounded memory. A fault in the file throws
// AppError with a message that names the file and the line.
class ContactReader {
public:
    virtual ~ContactReader() = default;
    // The next contact; false after the last.
    virtual bool next(ContactRecord &contact) = 0;
    qint64 bytesRead() const { return m_bytesRead; }
    // What the reader mended on its way, for the summary (read once next()
    // has returned false).
    const QStringList &notes() const { return m_notes; }

    // The longest value taken; longer ones of the fields the program keeps
    // are refused, longer ones of others (photos) are passed over.
    static constexpr qsizetype MaxValue = 8 << 20;
    // A first line longer than this is no file of contacts.
    static constexpr qint64 FirstLineLimit = 1 << 20;

protected:
    ContactReader(QIODevice *device, const QString &fileName) : m_device(device), m_fileName(fileName) {}
    // One line without its line break; `cut` when it was longer than
    // MaxValue and only its start is kept. False at the end of the file.
    bool readRawLine(QByteArray &line, bool &cut);
    int lineNumber() const { return m_lineNumber; }
    [[noreturn]] void fail(int line, const QString &what) const;
    [[noreturn]] void failFile(const QString &what) const;
    void note(const QString &what) { m_notes << what; }

private:
    bool fill();
    QIODevice *m_device;
    QString m_fileName;
    QByteArray m_buffer;
    qsizetype m_position = 0;
    qsizetype m_newlineAt = -1; // the next LF in the buffer, its size when none; below m_position: not known
    qint64 m_bytesRead = 0;
    int m_lineNumber = 0;
    bool m_atEnd = false;
    QStringList m_notes;
};

// vCard 2.1 (as phones write it: quoted-printable, CHARSET=), 3.0 and 4.0.
std::unique_ptr<ContactReader> makeVCardReader(QIODevice *device, const QString &fileName);
// CSV with a header row: this program's columns, Google Contacts' and Outlook's.
// Read in `codePage` when one is given; else as UTF-8, and a file that is
// not in the Russian code page it most likely is in.
std::unique_ptr<ContactReader> makeCsvReader(QIODevice *device, const QString &fileName,
                                             const QByteArray &codePage = {});
