#include "codepage.h"

#include <QUtf8StringView>
#include <memory>
#include <unicode/ucnv.h>

std::optional<QString> decodeCodePage(QByteArrayView bytes, const QByteArray &codePage)
{
    if (codePage.compare("utf-8", Qt::CaseInsensitive) == 0 || codePage.compare("utf8", Qt::CaseInsensitive) == 0)
        return decodeStrictUtf8(bytes);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open(codePage.constData(), &status),
                                                                       &ucnv_close);
    if (U_FAILURE(status))
        return std::nullopt;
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
    if (!QUtf8StringView(bytes.data(), bytes.size()).isValidUtf8())
        return std::nullopt;
    return QString::fromUtf8(bytes);
}
