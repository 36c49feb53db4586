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
// ASCII and the Russian alphabet (the common case, done on the bytes);
// false for anything else, which is folded as text.
bool foldRussianOrAscii(const char *value, int length, std::string &out)
{
    out.clear();
    const auto *p = reinterpret_cast<const unsigned char *>(value);
    const auto *end = p + length;
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            out += char(c >= 'A' && c <= 'Z' ? c + 32 : c);
            ++p;
            continue;
        }
        if (end - p < 2)
            return false;
        const unsigned char d = p[1];
        if (c == 0xD0 && d >= 0x90 && d <= 0x9F) { // А–П → а–п
            out += char(0xD0);
            out += char(d + 0x20);
        } else if (c == 0xD0 && d >= 0xA0 && d <= 0xAF) { // Р–Я → р–я
            out += char(0xD1);
            out += char(d - 0x20);
        } else if ((c == 0xD0 && d >= 0xB0 && d <= 0xBF) || (c == 0xD1 && d >= 0x80 && d <= 0x8F)) {
            out += char(c);
            out += char(d);
        } else if ((c == 0xD0 && d == 0x81) || (c == 0xD1 && d == 0x91)) { // Ё, ё → е
            out += char(0xD0);
            out += char(0xB5);
        } else
            return false;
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
