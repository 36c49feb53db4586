/*
 * Turns bytes into text and helps to find out which encoding they are in. decodeCodePage() sends
 * UTF-8 names to the strict decoder and the rest to ICU; likelyCyrillicCodePage() decodes the same
 * bytes three times through it and compares scores. invalidUtf8Bytes() only words a message about
 * the first bad sequence. No state is kept between calls.
 */
#include "codepage.h"

#include <QCoreApplication>
#include <limits>

#include <QUtf8StringView>
#include <memory>
#include <unicode/ucnv.h>

std::optional<QString> decodeCodePage(QByteArrayView bytes, const QByteArray &codePage)
{
    if (isUtf8Name(codePage))
        return decodeStrictUtf8(bytes);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open(codePage.constData(), &status),
                                                                       &ucnv_close);
    if (U_FAILURE(status))
        return std::nullopt;
    // ucnv_toUChars() reports a buffer that is too small as a failure, so room is made for two
    // UTF-16 units a byte and a final NUL; the returned length leaves the NUL out.
    QString text(bytes.size() * 2 + 1, Qt::Uninitialized);
    const int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar *>(text.data()), int32_t(text.size()),
                                         bytes.constData(), int32_t(bytes.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    text.truncate(length);
    return text;
}

std::optional<QString> decodeStrictUtf8(QByteArrayView bytes)
{
    // Checked first, because fromUtf8() would put replacement characters in place of bad bytes
    // without reporting them.
    if (!QUtf8StringView(bytes.data(), bytes.size()).isValidUtf8())
        return std::nullopt;
    return QString::fromUtf8(bytes);
}

QByteArray likelyCyrillicCodePage(QByteArrayView bytes)
{
    QByteArray best = "windows-1251";
    int bestScore = std::numeric_limits<int>::min();
    for (const char *codePage : {"windows-1251", "cp866", "KOI8-R"}) {
        const std::optional<QString> text = decodeCodePage(bytes, codePage);
        if (!text)
            continue;
        // «Привет» in windows-1251 (CF F0 E8 E2 E5 F2) scores 1 + 5 × 2 = 11 as windows-1251, 2 as
        // CP866 (CF is a box character) and 7 as KOI8-R, where the letter case comes out swapped.
        int score = 0;
        for (const QChar c : *text) {
            if ((c >= u'а' && c <= u'я') || c == u'ё')
                score += 2;
            else if ((c >= u'А' && c <= u'Я') || c == u'Ё')
                score += 1;
            else if (c.unicode() >= 0x2500 && c.unicode() <= 0x259F) // box drawing, blocks
                score -= 5;
        }
        // Strictly greater: on a tie, as with empty or plain ASCII input, the earlier code page
        // stays, so windows-1251 wins.
        if (score > bestScore) {
            bestScore = score;
            best = codePage;
        }
    }
    return best;
}

QString invalidUtf8Bytes(QByteArrayView bytes)
{
    qsizetype at = 0;
    while (at < bytes.size()) {
        const auto lead = uchar(bytes[at]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one. For 61 62 D0 3F the loop passes two letters, stops at D0 and reports "D0 3F" from
        // byte 3.
        const qsizetype length = lead < 0x80         ? 1
                                 : (lead >> 5) == 6  ? 2
                                 : (lead >> 4) == 14 ? 3
                                 : (lead >> 3) == 30 ? 4
                                                     : 0;
        if (length == 0 || at + length > bytes.size() || !QUtf8StringView(bytes.sliced(at, length)).isValidUtf8())
            break;
        at += length;
    }
    if (at == bytes.size())
        return {};
    return QCoreApplication::translate("CodePage", "байты %1 с %2-го байта значения")
        .arg(QString::fromLatin1(
            bytes.sliced(at, std::min<qsizetype>(4, bytes.size() - at)).toByteArray().toHex(' ').toUpper()))
        .arg(at + 1);
}

bool isUtf8Name(QByteArrayView codePage)
{
    return codePage.compare("utf-8", Qt::CaseInsensitive) == 0 || codePage.compare("utf8", Qt::CaseInsensitive) == 0;
}
