#pragma once
#include "data/arena.h"

#include <vector>
#include <QString>

struct UCollator;

// Nicknames in Russian alphabetical order: case aside, «ё» right after
// «е», the numbers in a name by their value («Дом 2» before «Дом 10»).
// One for each thread.
class NicknameOrder {
public:
    NicknameOrder();
    ~NicknameOrder();
    NicknameOrder(const NicknameOrder &) = delete;
    NicknameOrder &operator=(const NicknameOrder &) = delete;

    bool less(const QString &a, const QString &b) const;
    // For sorting many: the name's key, which compares (as bytes, up to its
    // terminating zero) as the name would; a few bytes a letter, kept in
    // `keys`.
    const char *key(const QString &name, Arena &keys) const;

private:
    UCollator *m_collator = nullptr;
};
