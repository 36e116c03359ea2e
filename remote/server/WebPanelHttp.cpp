#include "remote/server/WebPanelHttp.h"

#include "remote/server/LocalTcpServer.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>

namespace {

// "Connection: close" (any case, perhaps among other options): the client
// will send nothing more, so the connection ends once the answer is out.
bool closesAfter(const QHttpServerRequest &request)
{
    return request.value("Connection").toLower().contains("close");
}

} // namespace

WebPanelHttp::WebPanelHttp(QString socketPath, Answer answer, QObject *parent)
    : QAbstractHttpServer(parent), m_socketPath(std::move(socketPath)), m_answer(std::move(answer))
{
}

bool WebPanelHttp::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // Handled means "taken": an upgrade that is taken goes on to the
    // WebSocket side, which checks it and answers it itself.
    const bool upgrade = request.value("Upgrade").compare("websocket", Qt::CaseInsensitive) == 0;
    if (upgrade) {
        if (request.url().path() != m_socketPath)
            return false;
        LocalTcpServer::keepOpen(socket);
        return true;
    }
    m_answer(request).write(makeResponder(request, socket));
    if (closesAfter(request))
        socket->disconnectFromHost();
    return true;
}

void WebPanelHttp::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
