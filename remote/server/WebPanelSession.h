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

// One device's socket. It hears nothing but a hello with a known token
// until it has one, a bounded number of messages a second after that, and
// only the panel's own actions; a refusal is logged once per kind.
class WebPanelSession : public QObject
{
    Q_OBJECT

public:
    // WebSocket close codes of our own (4000-4999 are for applications).
    static constexpr int CloseUnpaired = 4001;
    static constexpr int HelloTimeoutMs = 5000;

    WebPanelSession(std::unique_ptr<QWebSocket> socket, const PairingBook &pairing, const QStringList &actions,
                    QObject *parent = nullptr);
    ~WebPanelSession() override;

    bool isPaired() const { return m_paired; }
    QString token() const { return m_token; }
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
    const PairingBook &m_pairing;
    const QStringList &m_actions;
    MessageRate m_rate;
    QTimer m_helloTimer;
    bool m_paired = false;
    QString m_token;
    QSet<QString> m_logged;
};
