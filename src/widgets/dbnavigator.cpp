/*
 * Lays out four picture buttons and turns their clicks into insert, remove, post or cancel on the
 * data set of the connected source. Signals from that data set lead to updateButtons, which works
 * out anew what is enabled. The click handlers use m_source without a check: they rely on the
 * buttons staying disabled until setDataSource has been called. Deletion runs through a free
 * function that puts up the confirmation box, so code outside the navigator can ask the same
 * question.
 */
#include "dbnavigator.h"
#include "data/dataset.h"
#include "data/datasource.h"
#include "desktop/errorboundary.h"
#include "desktop/pictures.h"

#include <QHBoxLayout>
#include <QAbstractButton>
#include <QMessageBox>
#include <QToolButton>

DbNavigator::DbNavigator(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_insert = addButton(QStringLiteral("nav-insert"), tr("Вставить запись"), &DbNavigator::insert);
    m_delete = addButton(QStringLiteral("nav-delete"), tr("Удалить запись"), &DbNavigator::remove);
    m_post = addButton(QStringLiteral("nav-post"), tr("Сохранить изменения"), &DbNavigator::post);
    m_cancel = addButton(QStringLiteral("nav-cancel"), tr("Отменить изменения"), &DbNavigator::cancel);
    // Has to follow the four addButton calls: the button pointers have no value before them.
    updateButtons();
}

void DbNavigator::setDataSource(DataSource *source)
{
    m_source = source;
    DataSet *ds = source->dataSet();
    for (auto signal : {&DataSet::activeChanged, &DataSet::stateChanged})
        connect(ds, signal, this, &DbNavigator::updateButtons);
    // A row coming or going can change whether the set is empty, which the delete button depends
    // on.
    connect(ds, &DataSet::rowInserted, this, &DbNavigator::updateButtons);
    connect(ds, &DataSet::rowRemoved, this, &DbNavigator::updateButtons);
    updateButtons();
}

QToolButton *DbNavigator::addButton(const QString &picture, const QString &hint, void (DbNavigator::*action)())
{
    auto *button = new QToolButton(this);
    button->setObjectName(picture);
    button->setIcon(Pictures::icon(picture));
    button->setIconSize(QSize(16, 16));
    button->setStatusTip(hint);
    button->setAccessibleName(hint); // a picture alone says nothing to a screen reader
    // A click leaves the focus where it is; otherwise pressing a button would take it from a
    // DbGrid, which cancels an untouched new record on losing it.
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout()->addWidget(button);
    connect(button, &QToolButton::clicked, this, ErrorBoundary::guarded([this, action] { (this->*action)(); }));
    return button;
}

void DbNavigator::updateButtons()
{
    // With no source or no data set, ds is null and the conditions below disable everything. An
    // active, modifiable but empty set enables insert alone until editing starts.
    DataSet *ds = m_source ? m_source->dataSet() : nullptr;
    const bool active = ds && ds->isActive() && ds->canModify();
    const bool editing = active && ds->isEditing();
    m_insert->setEnabled(active);
    m_delete->setEnabled(active && !ds->isEmpty());
    m_post->setEnabled(editing);
    m_cancel->setEnabled(editing);
}

void DbNavigator::insert()
{
    m_source->dataSet()->insert();
}

void DbNavigator::remove()
{
    removeAfterAsking(m_source->dataSet(), window());
}

void removeAfterAsking(DataSet *dataSet, QWidget *window)
{
    QMessageBox confirm(QMessageBox::Question, DbNavigator::tr("Подтверждение"), DbNavigator::tr("Удалить запись?"),
                        QMessageBox::Ok | QMessageBox::Cancel, window);
    // Named here, not by Qt's own translations, which may be missing.
    confirm.button(QMessageBox::Ok)->setText(DbNavigator::tr("ОК"));
    confirm.button(QMessageBox::Cancel)->setText(DbNavigator::tr("Отмена"));
    // Enter confirms the deletion; Escape or closing the box counts as Cancel, so the record
    // stays.
    confirm.setDefaultButton(QMessageBox::Ok);
    if (confirm.exec() == QMessageBox::Ok)
        dataSet->remove();
}

void DbNavigator::post()
{
    m_source->dataSet()->post();
}

void DbNavigator::cancel()
{
    m_source->dataSet()->cancel();
}
