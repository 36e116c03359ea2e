#pragma once

#include "remote/MessageRate.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class PairingBook;
class QWebSocket;
class RefusalLog;

// One device's socket. It hears nothing but a hello with a known token
// until it has one (or was opened with one), a bounded number of messages a
// second after that, and only the panel's own actions; a refusal is logged
// once per peer and kind, and told to the device once per kind.
class WebPanelSession : public QObject
{
    Q_OBJECT

public:
    // WebSocket close codes of our own (4000-4999 are for applications):
    // the token is not (or no longer) known, so the device must pair again;
    // the server had no room for the socket, so it may simply try again.
    static constexpr int CloseUnpaired = 4001;
    static constexpr int CloseCrowded = 4002;
    static constexpr int HelloTimeoutMs = 5000;
    // How long a closed socket may take to answer the close before it is cut.
    static constexpr int CloseBoundMs = 1000;

    WebPanelSession(std::unique_ptr<QWebSocket> socket, QString peer, const PairingBook &pairing,
                    const QStringList &actions, RefusalLog &log, QObject *parent = nullptr);
    ~WebPanelSession() override;

    bool isPaired() const { return m_paired; }
    bool isClosing() const { return m_closing; }
    QString token() const { return m_token; }
    QString peer() const { return m_peer; }
    // Pairs the socket when `token` is known (emitting paired()); false if not.
    bool hello(const QString &token);
    void send(const QByteArray &json);
    void close(int code, const QString &reason);

signals:
    void paired();
    void pressed(const QString &action);
    void ended();

private:
    void received(const QString &text);
    void refuse(const QString &reason);

    std::unique_ptr<QWebSocket> m_socket;
    QString m_peer;
    const PairingBook &m_pairing;
    const QStringList &m_actions;
    RefusalLog &m_log;
    MessageRate m_rate;
    QTimer m_helloTimer;
    bool m_paired = false;
    bool m_closing = false;
    QString m_token;
    QSet<QString> m_told;
};
