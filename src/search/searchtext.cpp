#include "searchtext.h"

#include <string>
#include <string_view>

namespace {

bool readsAsPhoneNumber(const QString &text)
{
    bool anyDigit = false;
    for (QChar c : text) {
        if (c.isDigit())
            anyDigit = true;
        else if (!c.isSpace() && !QStringLiteral("+-().").contains(c))
            return false;
    }
    return anyDigit;
}

// Folds a value the way `SearchText::folded` does when it holds only
// ASCII and the Russian alphabet (the common case, done on the bytes, each
// letter folding to one of the same length); false for anything else,
// which is folded as text.
bool foldRussianOrAscii(const char *value, int length, std::string &out)
{
    out.resize(size_t(length));
    const auto *p = reinterpret_cast<const unsigned char *>(value);
    const auto *end = p + length;
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            *o++ = c >= 'A' && c <= 'Z' ? c + 32 : c;
            ++p;
            continue;
        }
        if (end - p < 2)
            return false;
        const unsigned char d = p[1];
        if (c == 0xD0 && d >= 0x90 && d <= 0x9F) { // А–П → а–п
            o[0] = 0xD0;
            o[1] = d + 0x20;
        } else if (c == 0xD0 && d >= 0xA0 && d <= 0xAF) { // Р–Я → р–я
            o[0] = 0xD1;
            o[1] = d - 0x20;
        } else if ((c == 0xD0 && d >= 0xB0 && d <= 0xBF) || (c == 0xD1 && d >= 0x80 && d <= 0x8F)) {
            o[0] = c;
            o[1] = d;
        } else if ((c == 0xD0 && d == 0x81) || (c == 0xD1 && d == 0x91)) { // Ё, ё → е
            o[0] = 0xD0;
            o[1] = 0xB5;
        } else
            return false;
        o += 2;
        p += 2;
    }
    return true;
}

} // namespace

SearchText::SearchText(const QString &typed)
    : m_folded(folded(typed)), m_foldedUtf8(m_folded.toUtf8()),
      m_phoneDigits(readsAsPhoneNumber(typed) ? digits(typed) : QString())
{
}

bool SearchText::narrows(const SearchText &wider) const
{
    if (wider.isEmpty())
        return true;
    if (!m_folded.contains(wider.m_folded))
        return false;
    // Found by its digits in a phone number: the wider text must find the
    // same number by its own digits.
    return m_phoneDigits.isEmpty() || (!wider.m_phoneDigits.isEmpty() && m_phoneDigits.contains(wider.m_phoneDigits));
}

bool SearchText::foundInUtf8(const char *value, int length, bool phoneField) const
{
    if (isEmpty())
        return true;
    if (!value || length <= 0)
        return false;
    thread_local std::string folded;
    if (!foldRussianOrAscii(value, length, folded))
        return foundIn(QString::fromUtf8(value, length), phoneField);
    if (std::string_view(folded).find(std::string_view(m_foldedUtf8.constData(), size_t(m_foldedUtf8.size())))
        != std::string_view::npos)
        return true;
    if (!phoneField || m_phoneDigits.isEmpty())
        return false;
    std::string digits;
    for (char c : folded)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits.find(m_phoneDigits.toStdString()) != std::string::npos;
}

QString SearchText::folded(const QString &text)
{
    // One spelling for one letter: «е» with a combining diaeresis is «ё»,
    // which is read as «е», whatever its case.
    QString result = text.normalized(QString::NormalizationForm_C).toCaseFolded();
    result.replace(QChar(0x0451), QChar(0x0435)); // ё → е
    return result;
}

void SearchText::foldedUtf8(const char *value, int length, std::string &out)
{
    if (!value || length <= 0)
        out.clear();
    else if (!foldRussianOrAscii(value, length, out))
        out = folded(QString::fromUtf8(value, length)).toStdString();
}

void SearchText::digitsUtf8(const char *value, int length, std::string &out)
{
    out.clear();
    if (!value || length <= 0)
        return;
    const auto *p = reinterpret_cast<const unsigned char *>(value);
    bool ascii = true;
    for (int i = 0; i < length && ascii; ++i)
        ascii = p[i] < 0x80;
    if (!ascii) {
        out = digits(QString::fromUtf8(value, length)).toStdString();
        return;
    }
    for (int i = 0; i < length; ++i)
        if (p[i] >= '0' && p[i] <= '9')
            out += char(p[i]);
}

QString SearchText::digits(const QString &text)
{
    QString result;
    for (QChar c : text)
        if (c.isDigit())
            result += c;
    return result;
}

bool SearchText::foundIn(const QString &value, bool phoneField) const
{
    if (isEmpty())
        return true;
    if (folded(value).contains(m_folded))
        return true;
    return phoneField && !m_phoneDigits.isEmpty() && digits(value).contains(m_phoneDigits);
}
