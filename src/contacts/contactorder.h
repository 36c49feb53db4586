#pragma once
#include "options/sortchoice.h"

#include "data/arena.h"

#include <vector>
#include <QDate>
#include <QString>
#include <optional>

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

// Days from `today` to the contact's next birthday (0 when it is today),
// from a birthday written «дд.мм.гггг» or «дд.мм»; none when it is empty or
// not a date. One born on 29 February has it on 1 March in other years.
std::optional<int> daysToNextBirthday(const QString &birthday, QDate today);
