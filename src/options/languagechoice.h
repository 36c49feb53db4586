#pragma once
#include <QObject>
#include <QString>
#include <array>

// The languages the program speaks, each named in itself; the first is
// its texts' own, and the one in force until another is chosen.
struct Language {
    const char *code;
    const char *ownName;
};
inline constexpr std::array<Language, 2> Languages = {{{"ru", "Русский"}, {"en", "English"}}};

// The language the user chose for the program, kept per user with the
// options ("Language": a language's code). It is in force from the next start:
// the texts of a running program stay as they are.
class LanguageChoice : public QObject {
    Q_OBJECT
public:
    explicit LanguageChoice(QObject *parent = nullptr);

    // A language's code; anything else stored, or nothing, reads as the first.
    static QString stored();
    // Takes the stored choice and announces it; the first language until then.
    void load();
    QString chosen() const { return m_chosen; }
    // A language's name in a menu or a list: the one chosen but not yet in
    // force says that it takes effect at the next start.
    QString caption(const Language &language) const;
    // Stores the choice, then announces it; a refused write throws and
    // changes nothing.
    void choose(const QString &language);

signals:
    void changed(const QString &language);

private:
    QString m_chosen;
    QString m_inForce;
};
