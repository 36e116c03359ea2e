#pragma once

#include "route/RouteDocument.h"

#include <QList>
#include <QString>

#include <functional>

// Undo and redo of the edits of one route. Each step keeps the whole
// document as it was before, so an undo gives back exactly that document,
// whatever the edit touched (a chart of 301 zones is the largest part, and
// the rare worst case). Qt's undo stack lives in Qt Gui, below which this
// library stands; a route is small enough to keep whole.
class RouteHistory
{
public:
    explicit RouteHistory(RouteDocument doc = {}) : m_doc(std::move(doc)), m_clean(m_doc) {}

    const RouteDocument &document() const { return m_doc; }
    // A new document (新規, 開く): the history starts again, clean.
    void reset(RouteDocument doc);

    // Runs the edit on the document; a step is kept only when it changed something.
    bool apply(const QString &label, const std::function<void(RouteDocument &)> &edit);

    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    QString undoLabel() const { return canUndo() ? m_undo.last().label : QString(); }
    QString redoLabel() const { return canRedo() ? m_redo.last().label : QString(); }
    void undo();
    void redo();

    // Saved as it is now / differs from what was last saved.
    void setClean() { m_clean = m_doc; }
    bool isClean() const { return m_doc == m_clean; }

private:
    struct Step
    {
        QString label;
        RouteDocument doc;
    };
    RouteDocument m_doc;
    RouteDocument m_clean;
    QList<Step> m_undo;
    QList<Step> m_redo;
};
