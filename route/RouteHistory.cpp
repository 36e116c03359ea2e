/*
 * Passes whole-document snapshots between an undo and a redo list, keeping the current document
 * outside both.
 */
#include "route/RouteHistory.h"

void RouteHistory::reset(RouteDocument doc)
{
    m_doc = std::move(doc);
    m_clean = m_doc;
    m_undo.clear();
    m_redo.clear();
}

bool RouteHistory::apply(const QString &label, const std::function<void(RouteDocument &)> &edit)
{
    RouteDocument before = m_doc;
    edit(m_doc);
    if (m_doc == before)
        return false;
    m_undo.append({label, std::move(before)});
    // The undone steps led on from a document this edit has replaced, so they can no longer be
    // redone.
    m_redo.clear();
    return true;
}

void RouteHistory::undo()
{
    if (m_undo.isEmpty())
        return;
    Step step = m_undo.takeLast();
    m_redo.append({step.label, m_doc});
    m_doc = std::move(step.doc);
}

void RouteHistory::redo()
{
    if (m_redo.isEmpty())
        return;
    Step step = m_redo.takeLast();
    m_undo.append({step.label, m_doc});
    m_doc = std::move(step.doc);
}
