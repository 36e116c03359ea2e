/*
 * Counts wrong tries in a row, per peer and over all peers, and works out suspensions from the
 * count and the time of the last one. The caller asks waitMs() before judging a try and reports
 * the result through wrong() or right().
 */
#include "remote/PairingThrottle.h"

#include <algorithm>

PairingThrottle::PairingThrottle(SteadyClock now) : m_now(now ? std::move(now) : systemSteadyClock()) {}

// The end of the suspension that `tries` earned: none below `allowed` wrong
// tries, then the first suspension, doubled for each wrong try after it.
qint64 PairingThrottle::suspendedUntil(const Tries &tries, int allowed)
{
    if (tries.inARow < allowed)
        return 0;
    // The limit of 40 keeps the shift within 64 bits. A peer's eighth wrong try gives 3 doublings,
    // so 8000 ms.
    const int doublings = std::min(tries.inARow - allowed, 40);
    return tries.lastAt + std::min(FirstSuspensionMs << doublings, LongestSuspensionMs);
}

qint64 PairingThrottle::waitMs(const QString &peer) const
{
    // Both suspensions may run at once; the later end counts.
    qint64 until = suspendedUntil(m_all, WrongTriesInAll);
    if (const auto found = m_peers.find(peer); found != m_peers.end())
        until = std::max(until, suspendedUntil(found->second, WrongTriesPerPeer));
    return std::max<qint64>(0, until - m_now());
}

bool PairingThrottle::wrong(const QString &peer)
{
    // Only a peer not yet in the map needs room made for it.
    if (!m_peers.contains(peer) && static_cast<int>(m_peers.size()) >= MaxPeers)
        forgetOldestPeer();
    const qint64 now = m_now();
    Tries &tries = m_peers[peer];
    tries = {tries.inARow + 1, now};
    m_all = {m_all.inARow + 1, now};
    const bool began = tries.inARow >= WrongTriesPerPeer || m_all.inARow >= WrongTriesInAll;
    m_hasSuspended |= began;
    return began;
}

void PairingThrottle::right(const QString &peer)
{
    m_peers.erase(peer);
    m_all = {};
    m_hasSuspended = false;
}

void PairingThrottle::clear()
{
    m_peers.clear();
    m_all = {};
    m_hasSuspended = false;
}

void PairingThrottle::forgetOldestPeer()
{
    const auto oldest = std::min_element(m_peers.begin(), m_peers.end(), [](const auto &a, const auto &b) {
        return a.second.lastAt < b.second.lastAt;
    });
    m_peers.erase(oldest);
}
