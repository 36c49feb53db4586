/*
 * Wraps an ICU collator, giving either a direct comparison of two names or a byte key made once
 * per name, which is cheaper when many are sorted.
 */
#include "nicknameorder.h"

#include <cstring>
#include <unicode/ucol.h>

NicknameOrder::NicknameOrder()
{
    UErrorCode status = U_ZERO_ERROR;
    m_collator = ucol_open("ru_RU", &status);
    if (U_FAILURE(status)) { // no Russian rules: the root order still sorts Cyrillic
        // ICU calls return at once when handed a failed status, so it is reset before the second
        // try.
        status = U_ZERO_ERROR;
        m_collator = ucol_open("", &status);
    }
    // Letters and their accents count, case does not; digits by value.
    ucol_setStrength(m_collator, UCOL_SECONDARY);
    ucol_setAttribute(m_collator, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
}

NicknameOrder::~NicknameOrder()
{
    ucol_close(m_collator);
}

bool NicknameOrder::less(const QString &a, const QString &b) const
{
    return ucol_strcoll(m_collator, reinterpret_cast<const UChar *>(a.utf16()), int32_t(a.size()),
                        reinterpret_cast<const UChar *>(b.utf16()), int32_t(b.size()))
           == UCOL_LESS;
}

const char *NicknameOrder::key(const QString &name, Arena &keys) const
{
    const auto *text = reinterpret_cast<const UChar *>(name.utf16());
    uint8_t buffer[256];
    // The full key length comes back even when the buffer is too small: a 300-byte key gets 300
    // bytes in the arena and is made again there.
    const int32_t length = ucol_getSortKey(m_collator, text, int32_t(name.size()), buffer, int32_t(sizeof buffer));
    char *key = keys.allocate(size_t(length)); // its own zero included
    if (size_t(length) <= sizeof buffer)
        std::memcpy(key, buffer, size_t(length));
    else
        ucol_getSortKey(m_collator, text, int32_t(name.size()), reinterpret_cast<uint8_t *>(key), length);
    return key;
}
