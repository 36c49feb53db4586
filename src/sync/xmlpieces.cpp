/*
 * Passes an XML stream through byte by byte, replacing forbidden control characters and cutting
 * long text. readData() refills the output a block at a time, take() follows the markup with a
 * small state machine, and decideMarkup() settles what a '<' has opened. The state lives in
 * members, so a tag or entity may be split between two blocks. Bytes go forward only and cannot be
 * read again.
 */
#include "xmlpieces.h"

#include <cstring>

namespace {

bool cannotBeInXml(char c)
{
    // Where char is signed, the bytes of non-ASCII UTF-8 are negative and would pass for control
    // characters without the cast.
    const auto u = uchar(c);
    return u < 0x20 && u != '\t' && u != '\n' && u != '\r';
}

// Without the '<', since m_head starts after it.
constexpr char CDataStart[] = "![CDATA[";

} // namespace

XmlPieces::XmlPieces(QIODevice &source) : m_source(source)
{
    // QIODevice refuses reads until it is open. The source is held by reference, so it must be
    // open already and outlive this object.
    open(QIODevice::ReadOnly);
}

bool XmlPieces::atEnd() const
{
    // m_sourceDone is set only by a read that brings nothing, so this can stay false after the
    // last byte until one more read.
    return m_sourceDone && m_outStart == m_out.size() && QIODevice::atEnd();
}

qint64 XmlPieces::bytesAvailable() const
{
    return (m_out.size() - m_outStart) + QIODevice::bytesAvailable();
}

qint64 XmlPieces::readData(char *data, qint64 maxSize)
{
    // Refills only once the output is handed out, which bounds m_out: a 16 KiB block grows to
    // about 48 KiB if each byte becomes a three-byte mark.
    while (m_outStart == m_out.size() && !m_sourceDone) {
        m_out.clear();
        m_outStart = 0;
        char in[16 << 10];
        const qint64 got = m_source.read(in, sizeof in);
        // Zero and an error both end the stream for good, so the source must hold its data or wait
        // for it.
        if (got <= 0) {
            m_sourceDone = true;
            break;
        }
        for (qint64 i = 0; i < got; ++i)
            take(in[i]);
    }
    const qsizetype pending = m_out.size() - m_outStart;
    if (pending == 0)
        return -1;
    const qsizetype given = qsizetype(std::min<qint64>(maxSize, pending));
    std::memcpy(data, m_out.constData() + m_outStart, size_t(given));
    m_outStart += given;
    return given;
}

void XmlPieces::take(char c)
{
    // Leaves before the state machine, so a mark changes no state. The byte still enters m_last: a
    // control character between two dashes keeps them from closing a comment.
    if (cannotBeInXml(c)) {
        m_marked = true;
        m_out += DamageMark;
        m_last[0] = m_last[1];
        m_last[1] = c;
        return;
    }
    switch (m_state) {
    case State::Text:
        // A cut before the character, not inside an entity, a UTF-8
        // sequence or a line break.
        if (m_textRun >= PieceBytes && !m_inEntity && (uchar(c) & 0xC0) != 0x80 && m_last[1] != '\r') {
            // Past the limit the cut waits for a fitting byte: before 0xD0 0x90 it may fall,
            // between the two it may not. Splitting "\r\n" would make the reader see two line
            // breaks.
            m_out += "<!---->";
            m_textRun = 0;
        }
        if (c == '<') {
            m_state = State::MarkupStart;
            m_head.clear();
            m_textRun = 0;
            m_inEntity = false;
        } else if (c == '&') {
            m_inEntity = true;
        } else if (c == ';') {
            m_inEntity = false;
        }
        ++m_textRun;
        break;
    case State::MarkupStart:
        m_head += c;
        decideMarkup();
        break;
    case State::Tag:
    case State::Declaration:
        // A '>' inside quotes, as in <a b="1>2">, or inside a declaration's [ ] does not end the
        // markup.
        if (m_quote) {
            if (c == m_quote)
                m_quote = 0;
        } else if (c == '"' || c == '\'') {
            m_quote = c;
        } else if (c == '[' && m_state == State::Declaration) {
            ++m_brackets;
        } else if (c == ']' && m_state == State::Declaration) {
            --m_brackets;
        } else if (c == '>' && m_brackets <= 0) {
            m_state = State::Text;
        }
        break;
    case State::Comment:
        if (c == '>' && m_last[0] == '-' && m_last[1] == '-')
            m_state = State::Text;
        break;
    case State::CData:
        if (c == '>' && m_last[0] == ']' && m_last[1] == ']')
            m_state = State::Text;
        break;
    case State::Instruction:
        if (c == '>' && m_last[1] == '?')
            m_state = State::Text;
        break;
    }
    // Updated after the switch, so the tests above see the two bytes before c.
    m_out += c;
    m_last[0] = m_last[1];
    m_last[1] = c;
}

// What follows a '<': a tag, a comment, a CDATA section, a processing
// instruction or a declaration (<!DOCTYPE …>), told by its first bytes.
void XmlPieces::decideMarkup()
{
    const QByteArrayView head(m_head);
    const auto startWith = [&](QByteArrayView opening) {
        m_state = opening == "!--" ? State::Comment : State::CData;
        m_last[0] = m_last[1] = 0; // the opening's own dashes end nothing
    };
    if (head.front() == '?') {
        m_state = State::Instruction;
    } else if (head.front() != '!') {
        m_state = head.front() == '>' ? State::Text : State::Tag;
        m_quote = 0;
    } else if (head == "!--") {
        startWith("!--");
    } else if (head == CDataStart) {
        // While the head is still a beginning of either opening, as "![C" is, no branch applies
        // and the next byte decides.
        startWith(CDataStart);
    } else if (!QByteArrayView("!--").startsWith(head) && !QByteArrayView(CDataStart).startsWith(head)) {
        m_state = State::Declaration;
        m_quote = 0;
        m_brackets = 0;
        // These bytes came before the kind was known, so their quotes and brackets are counted
        // now: "![x" enters with m_brackets at 1.
        for (const char c : head.sliced(1)) {
            if (m_quote)
                m_quote = c == m_quote ? 0 : m_quote;
            else if (c == '"' || c == '\'')
                m_quote = c;
            else if (c == '[')
                ++m_brackets;
            else if (c == ']')
                --m_brackets;
        }
        if (!m_quote && m_brackets <= 0 && head.back() == '>')
            m_state = State::Text;
    }
}
