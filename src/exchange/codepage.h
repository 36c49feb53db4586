#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// Text in a code page other than UTF-8 (windows-1251, cp866, KOI8-R,
// windows-1252, ...), decoded through ICU. Nothing when the code page is
// unknown.
std::optional<QString> decodeCodePage(QByteArrayView bytes, const QByteArray &codePage);
// Whether a code page's name is UTF-8's ("UTF-8", "utf8").
bool isUtf8Name(QByteArrayView codePage);
// Which Russian code page text that is not UTF-8 is most likely in:
// windows-1251, CP866 or KOI8-R, by how much of it reads as Russian words
// (lower-case letters, no box-drawing characters) in each.
QByteArray likelyCyrillicCodePage(QByteArrayView bytes);
// Where UTF-8 goes wrong, for a message: "байты D0 3F (с 5-го байта
// значения)". Empty for valid UTF-8.
QString invalidUtf8Bytes(QByteArrayView bytes);
// UTF-8 that is valid; nothing when it is not.
std::optional<QString> decodeStrictUtf8(QByteArrayView bytes);
