#pragma once

#include <QSet>
#include <QString>

// The web panel's refusals on standard error: once per peer and kind of
// refusal, so that a flood of refused connections writes one line, not one
// a connection. What it remembers is bounded: when full it starts afresh.
class RefusalLog
{
public:
    static constexpr int MaxRemembered = 1024;

    // Logs the refusal of `kind` from `peer`, unless it was logged already.
    void refused(const QString &peer, const QString &kind);

private:
    QSet<QString> m_told;
};
