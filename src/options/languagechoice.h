#pragma once
#include <QObject>
#include <QString>

// The language the user chose for the program, kept per user with the
// options ("Language": "ru" or "en"). It is in force from the next start:
// the texts of a running program stay as they are.
class LanguageChoice : public QObject {
    Q_OBJECT
public:
    explicit LanguageChoice(QObject *parent = nullptr);

    // "ru" or "en"; anything else stored, or nothing, reads as "ru".
    static QString stored();
    // Takes the stored choice and announces it; "ru" until then.
    void load();
    QString chosen() const { return m_chosen; }
    // Stores the choice, then announces it; a refused write throws and
    // changes nothing.
    void choose(const QString &language);

signals:
    void changed(const QString &language);

private:
    QString m_chosen;
};
