#include "remote/server/WebPanelHttp.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>

WebPanelHttp::WebPanelHttp(QString socketPath, Answer answer, QObject *parent)
    : QAbstractHttpServer(parent), m_socketPath(std::move(socketPath)), m_answer(std::move(answer))
{
}

bool WebPanelHttp::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // Handled means "taken": an upgrade that is taken goes on to the
    // WebSocket side, which checks it and answers it itself.
    const bool upgrade = request.value("Upgrade").compare("websocket", Qt::CaseInsensitive) == 0;
    if (upgrade)
        return request.url().path() == m_socketPath;
    m_answer(request).write(makeResponder(request, socket));
    return true;
}

void WebPanelHttp::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
