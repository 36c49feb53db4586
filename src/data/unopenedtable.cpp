/*
 * Answers every field lookup and edit with a DataError; setFieldText fails at the lookup, so its
 * caller gets the field-not-found message.
 */
#include "unopenedtable.h"
#include "dataerror.h"

UnopenedTable::UnopenedTable(const QString &name, const QString &tableName, QObject *parent)
    : QObject(parent), m_tableName(tableName)
{
    // The error messages begin with this name.
    setObjectName(name);
}

int UnopenedTable::fieldByName(const QString &name) const
{
    throw DataError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
}

void UnopenedTable::setFieldText(const QString &name, const QString &)
{
    fieldByName(name);
    checkEditing();
}

void UnopenedTable::checkEditing() const
{
    throw DataError(objectName() + QStringLiteral(": Dataset not in edit or insert mode"));
}
