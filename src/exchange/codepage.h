#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// Text in a code page other than UTF-8 (windows-1251, cp866, KOI8-R,
// windows-1252, ...), decoded through ICU. Nothing when the code page is
// unknown.
std::optional<QString> decodeCodePage(QByteArrayView bytes, const QByteArray &codePage);
// UTF-8 that is valid; nothing when it is not.
std::optional<QString> decodeStrictUtf8(QByteArrayView bytes);
