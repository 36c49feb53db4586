#pragma once
#include "options/sortchoice.h"

#include <QCollator>
#include <QDate>
#include <QString>
#include <optional>


// Nicknames in Russian alphabetical order: case aside, «ё» right after
// «е», the numbers in a name by their value («Дом 2» before «Дом 10»).
class NicknameOrder {
public:
    NicknameOrder();
    bool less(const QString &a, const QString &b) const { return m_collator.compare(a, b) < 0; }
    // For sorting many: keys compared as the names would be.
    QCollatorSortKey key(const QString &name) const { return m_collator.sortKey(name); }

private:
    QCollator m_collator;
};

// Days from `today` to the contact's next birthday (0 when it is today),
// from a birthday written «дд.мм.гггг» or «дд.мм»; none when it is empty or
// not a date. One born on 29 February has it on 1 March in other years.
std::optional<int> daysToNextBirthday(const QString &birthday, QDate today);
