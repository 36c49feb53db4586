/*
 * Carries a field's text from the current record to a control and edits back again. The data
 * source's notices arrive in activeChanged and recordChanged, which end in refresh and the m_show
 * callback; write goes the other way through startEditing and setFieldText. The field's index is
 * cached in m_field, -1 meaning none. setFieldName only clears it, so bind or activeChanged must
 * follow before text returns anything.
 */
#include "fieldlink.h"
#include "data/dataerror.h"
#include "data/dataset.h"
#include "data/datasource.h"

#include <QEvent>
#include <QWidget>

FieldLink::FieldLink(QWidget *control, std::function<void(const QString &)> show)
    : QObject(control), m_control(control), m_show(std::move(show))
{
    control->installEventFilter(this);
}

FieldLink::~FieldLink()
{
    // The QPointer is already null here if the source was destroyed first.
    if (m_source)
        m_source->removeLink(this);
}

void FieldLink::setDataSource(DataSource *source)
{
    if (m_source)
        m_source->removeLink(this);
    m_source = source;
    if (source)
        source->addLink(this);
}

DataSet *FieldLink::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

QString FieldLink::messageName() const
{
    return m_messageName.isEmpty() ? m_control->objectName() : m_messageName;
}

void FieldLink::setFieldName(const QString &name)
{
    m_fieldName = name;
    m_field = -1;
}

// Unlike bind, a missing field raises no error here: the index becomes -1 and the control shows an
// empty text.
void FieldLink::activeChanged()
{
    // Opened again (on another file), the field is found by its name again.
    DataSet *ds = dataSet();
    m_field = ds && ds->isActive() && !m_fieldName.isEmpty() ? ds->findField(m_fieldName) : -1;
    recordChanged();
}

void FieldLink::bind()
{
    m_field = -1;
    DataSet *ds = dataSet();
    if (ds && ds->isActive() && !m_fieldName.isEmpty()) {
        m_field = ds->findField(m_fieldName);
        if (m_field < 0)
            throw DataError(QStringLiteral("%1: Field '%2' not found").arg(messageName(), m_fieldName));
    }
    refresh();
}

QString FieldLink::text() const
{
    DataSet *ds = dataSet();
    if (!ds || !ds->isActive() || m_field < 0 || m_field >= ds->fieldCount())
        return QString();
    return ds->fieldText(m_field);
}

void FieldLink::recordChanged()
{
    // Also false while a parent of the control is hidden, for example on a tab that is not shown.
    if (m_control->isVisible())
        refresh();
    else
        m_stale = true;
}

void FieldLink::refresh()
{
    m_stale = false;
    m_show(text());
}

bool FieldLink::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_control && event->type() == QEvent::Show && m_stale)
        refresh();
    // The event is only watched, so the control still handles it itself.
    return false;
}

void FieldLink::write(const QString &value)
{
    try {
        if (!m_source || !m_source->dataSet() || m_field < 0)
            throw DataError(QStringLiteral("%1: no field to write to").arg(messageName()));
        // The same value again (a list opened and closed, a choice of what
        // is there) changes nothing and starts no editing.
        if (value == text())
            return;
        m_source->startEditing();
        m_source->dataSet()->setFieldText(m_field, value);
    } catch (...) {
        // Puts the record's value back into the control before the error travels on, so a refused
        // entry does not stay on show.
        refresh();
        throw;
    }
}
