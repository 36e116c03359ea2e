/*
 * Trades the code on show for a random token, which knows() later looks up. pair() asks the
 * throttle first, then compares the code, then looks for room; success clears the wrong tries,
 * stores the token and replaces the code.
 */
#include "remote/PairingBook.h"

#include <QRandomGenerator>

namespace {

QByteArray systemRandom(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return bytes;
}

// Compares without stopping at the first difference, so the time taken says
// nothing about how much of a guess was right.
bool sameText(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    int differences = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        differences |= a[i].unicode() ^ b[i].unicode();
    return differences == 0;
}

} // namespace

PairingBook::PairingBook(RandomBytes random, SteadyClock now)
    : m_random(random ? std::move(random) : RandomBytes(&systemRandom)), m_throttle(std::move(now))
{
    newCode();
}

void PairingBook::newCode()
{
    const QByteArray bytes = m_random(4);
    quint32 number = 0;
    // The first byte is the highest: 00 0F 42 47 makes 1000007, which leaves 7 and gives the code
    // 000007.
    for (char byte : bytes)
        number = (number << 8) | static_cast<quint8>(byte);
    m_code = QString::number(number % 1000000).rightJustified(CodeDigits, u'0');
    if (m_changed)
        m_changed();
}

PairingBook::Outcome PairingBook::pair(const QString &code, const QString &peer)
{
    if (const qint64 wait = m_throttle.waitMs(peer); wait > 0)
        return {std::nullopt, Refusal::Suspended, wait};
    if (!sameText(code, m_code)) {
        // Read before wrong() can set it, so that the listener is told when pairing becomes
        // suspended and not again at each further wrong try.
        const bool wasSuspended = m_throttle.hasSuspended();
        if (m_throttle.wrong(peer) && !wasSuspended && m_changed)
            m_changed();
        return {std::nullopt, Refusal::WrongCode};
    }
    if (m_tokens.size() >= MaxDevices)
        return {std::nullopt, Refusal::TooManyDevices};
    m_throttle.right(peer);
    const QString token = QString::fromLatin1(m_random(16).toHex());
    m_tokens.append(token);
    newCode();
    return {token, std::nullopt};
}

bool PairingBook::knows(const QString &token) const
{
    bool found = false;
    // Goes through all tokens even after a match, for the same even timing as sameText().
    for (const QString &known : m_tokens)
        found |= sameText(known, token);
    return found && !token.isEmpty();
}

void PairingBook::dropAll()
{
    m_tokens.clear();
    renewCode();
}

void PairingBook::renewCode()
{
    // Cleared first, because newCode() tells the listener, who may then read
    // wrongTriesSuspended().
    m_throttle.clear();
    newCode();
}
