#include "searchtext.h"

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

} // namespace

SearchText::SearchText(const QString &typed)
    : m_folded(folded(typed)), m_phoneDigits(readsAsPhoneNumber(typed) ? digits(typed) : QString())
{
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
