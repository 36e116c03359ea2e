#pragma once

#include "remote/PairingThrottle.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The devices allowed to work the panel. The panel shows a one-time code;
// a device that sends it gets a session token, and the code is replaced so
// that it cannot be used twice. Wrong codes are throttled per peer and in
// all (PairingThrottle), so that trying them all would take far longer than
// anyone keeps the panel on; the code stays as shown meanwhile, so a flood
// does not keep a phone from typing it. Tokens live in memory only and end
// with the server or when the user drops them.
class PairingBook
{
public:
    static constexpr int CodeDigits = 6;
    static constexpr int MaxDevices = 16;

    // Suspended: the try was not judged; try again after `retryAfterMs`.
    enum class Refusal { WrongCode, TooManyDevices, Suspended };
    struct Outcome
    {
        std::optional<QString> token;
        std::optional<Refusal> refusal;
        qint64 retryAfterMs = 0;
    };

    // `random` gives random bytes (the system's secure generator otherwise),
    // `now` the time of the throttle.
    using RandomBytes = std::function<QByteArray(int count)>;
    explicit PairingBook(RandomBytes random = {}, SteadyClock now = {});

    QString code() const { return m_code; }
    // A try of `code` from `peer` (its address, as the throttle counts it).
    Outcome pair(const QString &code, const QString &peer);
    bool knows(const QString &token) const;
    int deviceCount() const { return static_cast<int>(m_tokens.size()); }
    // Ends every token and issues a new code.
    void dropAll();
    // A new code, the user's answer to a guesser: the wrong tries of the old
    // one are forgotten with it.
    void renewCode();
    // True once wrong tries suspended pairing, until a device pairs or the code is renewed.
    bool wrongTriesSuspended() const { return m_throttle.hasSuspended(); }

    // Told whenever the code, the list of devices or wrongTriesSuspended() changes.
    void setChanged(std::function<void()> changed) { m_changed = std::move(changed); }

private:
    void newCode();

    RandomBytes m_random;
    QString m_code;
    QList<QString> m_tokens;
    PairingThrottle m_throttle;
    std::function<void()> m_changed;
};
