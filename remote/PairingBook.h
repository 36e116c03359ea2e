#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The devices allowed to work the panel. The panel shows a one-time code;
// a device that sends it gets a session token, and the code is replaced so
// that it cannot be used twice. Wrong codes are counted: after a few the
// code is replaced too, so it cannot be guessed by trying them all. Tokens
// live in memory only and end with the server or when the user drops them.
class PairingBook
{
public:
    static constexpr int CodeDigits = 6;
    static constexpr int WrongCodesBeforeNewCode = 5;
    static constexpr int MaxDevices = 16;

    enum class Refusal { WrongCode, TooManyDevices };
    struct Outcome
    {
        std::optional<QString> token;
        std::optional<Refusal> refusal;
    };

    // `random` gives random bytes; the system's secure generator otherwise.
    using RandomBytes = std::function<QByteArray(int count)>;
    explicit PairingBook(RandomBytes random = {});

    QString code() const { return m_code; }
    Outcome pair(const QString &code);
    bool knows(const QString &token) const;
    int deviceCount() const { return static_cast<int>(m_tokens.size()); }
    // Ends every token and issues a new code.
    void dropAll();

    // Told whenever the code or the list of devices changes.
    void setChanged(std::function<void()> changed) { m_changed = std::move(changed); }

private:
    void newCode();

    RandomBytes m_random;
    QString m_code;
    QList<QString> m_tokens;
    int m_wrongCodes = 0;
    std::function<void()> m_changed;
};
