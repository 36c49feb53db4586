#include "undohistory.h"

void UndoHistory::push(const QString &what, Undo undo)
{
    m_steps.push_back({what, std::move(undo)});
    if (m_steps.size() > Kept)
        m_steps.pop_front();
    emit changed();
}

void UndoHistory::undo()
{
    if (m_steps.empty())
        return;
    // Taken off only once done: a failure or a refusal leaves it to try again.
    if (m_steps.back().undo())
        m_steps.pop_back();
    emit changed();
}

void UndoHistory::clear()
{
    m_steps.clear();
    emit changed();
}
