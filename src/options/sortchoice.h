#pragma once
#include <QObject>
#include <QString>

// The orders the contacts can be listed in, as the options dialog's
// "Сортировка" names them.
enum class ContactOrder { Position, Alphabet, Birthday };

// The order the user chose, kept per user with the options ("Sort":
// position, alphabet or birthday). Anything else stored, or nothing, reads
// as the table's own order.
class SortChoice : public QObject {
    Q_OBJECT
public:
    explicit SortChoice(QObject *parent = nullptr);

    void load(); // takes the stored choice and announces it
    ContactOrder chosen() const { return m_chosen; }
    // Stores the choice, then announces it; a refused write throws and
    // changes nothing.
    void choose(ContactOrder order);

signals:
    void changed(ContactOrder order);

private:
    ContactOrder m_chosen = ContactOrder::Position;
};
