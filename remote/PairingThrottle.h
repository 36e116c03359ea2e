#pragma once

#include "remote/SteadyClock.h"

#include <QString>

#include <map>

// How often the pairing code may be tried. Wrong tries are counted per peer
// address: after a few in a row that peer is suspended, for a time that
// doubles with each further wrong try, so a guesser's flood gets a handful
// of tries an hour while a phone at another address still pairs. A budget
// over all peers suspends every peer in the same way, so that many
// addresses guess no faster than one. A try during a suspension is not
// judged at all: even the right code is turned away then.
class PairingThrottle
{
public:
    static constexpr int WrongTriesPerPeer = 5;
    static constexpr int WrongTriesInAll = 20;
    static constexpr qint64 FirstSuspensionMs = 1000;
    static constexpr qint64 LongestSuspensionMs = 24LL * 60 * 60 * 1000;
    // Peers remembered at once; the one wrong longest ago is forgotten first
    // (the budget over all peers still holds what it tried).
    static constexpr int MaxPeers = 256;

    explicit PairingThrottle(SteadyClock now = {});

    // Milliseconds until `peer` may try again; 0 when it may try now.
    qint64 waitMs(const QString &peer) const;
    // A judged wrong try; true when it begins a suspension.
    bool wrong(const QString &peer);
    // A judged right try: the peer's wrong tries and those of all peers end.
    void right(const QString &peer);
    // Forgets every wrong try (a new code makes them worthless).
    void clear();
    // True once a suspension began since the last right try or clear().
    bool hasSuspended() const { return m_hasSuspended; }

private:
    struct Tries
    {
        int inARow = 0;
        qint64 lastAt = 0;
    };
    static qint64 suspendedUntil(const Tries &tries, int allowed);
    void forgetOldestPeer();

    SteadyClock m_now;
    std::map<QString, Tries> m_peers;
    Tries m_all;
    bool m_hasSuspended = false;
};
