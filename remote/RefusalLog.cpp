/*
 * Logs a refusal only when its peer and kind are not in the set; emptying it allows repeats.
 */
#include "remote/RefusalLog.h"

#include <QDebug>

void RefusalLog::refused(const QString &peer, const QString &kind)
{
    const QString key = peer + u' ' + kind;
    if (m_told.contains(key))
        return;
    if (m_told.size() >= MaxRemembered)
        m_told.clear();
    m_told.insert(key);
    qWarning("web panel: refused %s from %s", qPrintable(kind), qPrintable(peer));
}
