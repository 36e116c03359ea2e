#pragma once

#include <QAbstractHttpServer>
#include <QHttpServerResponse>

#include <functional>

// Qt's HTTP server with the web panel's few answers: `answer` gives the
// response to each request, and a WebSocket upgrade of the socket path is
// left to the server's WebSocket side untouched.
class WebPanelHttp : public QAbstractHttpServer
{
    Q_OBJECT

public:
    using Answer = std::function<QHttpServerResponse(const QHttpServerRequest &)>;

    WebPanelHttp(QString socketPath, Answer answer, QObject *parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    QString m_socketPath;
    Answer m_answer;
};
