#pragma once
#include <QByteArray>
#include <QIODevice>

// An XML answer as the server sent it, made fit for a streaming reader to
// hold in bounded memory:
// - a control character XML 1.0 cannot carry (written raw by a server)
//   becomes a private character, U+E000, that marks what held it damaged;
// - a long run of text (a card with a photo) is cut by an empty comment
//   every 64 KiB, so the reader gives it in pieces instead of one string
//   twice the size of the text. Cuts fall between two characters of
//   character data only, never in markup, a CDATA section, an entity or a
//   line break, so the text read is the same.
class XmlPieces : public QIODevice {
public:
    static constexpr char DamageMark[] = "\xEE\x80\x80";
    static constexpr qsizetype PieceBytes = 64 << 10;

    explicit XmlPieces(QIODevice &source);
    bool isSequential() const override { return true; }
    bool atEnd() const override;
    qint64 bytesAvailable() const override;
    // Whether a damage mark was written.
    bool marked() const { return m_marked; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    enum class State { Text, MarkupStart, Tag, Comment, CData, Instruction, Declaration };
    void take(char c);
    void decideMarkup();

    QIODevice &m_source;
    QByteArray m_out;
    qsizetype m_outStart = 0;
    bool m_sourceDone = false;
    bool m_marked = false;
    State m_state = State::Text;
    QByteArray m_head; // what follows a '<' until its kind is known
    char m_quote = 0;
    int m_brackets = 0;
    char m_last[2] = {0, 0}; // the two characters before, for the ends of markup
    bool m_inEntity = false;
    qsizetype m_textRun = 0;
};
