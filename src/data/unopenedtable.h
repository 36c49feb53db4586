#pragma once
#include <QObject>
#include <QString>

// A table component that is configured but never opened. It has no fields,
// so every lookup fails with the data layer's field-not-found error, and a
// write fails as on any table that is not being edited.
class UnopenedTable : public QObject {
    Q_OBJECT
public:
    UnopenedTable(const QString &name, const QString &tableName, QObject *parent = nullptr);
    QString tableName() const { return m_tableName; }
    bool isActive() const { return false; }

    int fieldByName(const QString &name) const;                  // always throws
    void setFieldText(const QString &name, const QString &text); // always throws
    void checkEditing() const;                                   // always throws

private:
    QString m_tableName;
};
