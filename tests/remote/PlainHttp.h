#pragma once

// HTTP over a bare socket, for the tests that watch which libraries the
// program loads and so must not bring Qt Network in themselves. The server
// runs in this thread's event loop: the reply is awaited while it runs.

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace PlainHttp {

inline sockaddr_in loopback(quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port of loopback that nothing listens on now.
inline quint16 unusedPort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    const bool bound = ::bind(probe, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
                       ::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length) == 0;
    ::close(probe);
    return bound ? ntohs(address.sin_port) : 0;
}

// True once `answer` holds its headers and as much body as they announce.
inline bool complete(const QByteArray &answer)
{
    const qsizetype end = answer.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    const QByteArray head = answer.left(end).toLower();
    const qsizetype field = head.indexOf("\r\ncontent-length:");
    if (field < 0)
        return true;
    const qsizetype from = field + 17;
    const qsizetype lineEnd = head.indexOf("\r\n", from);
    const qsizetype length = head.mid(from, lineEnd < 0 ? -1 : lineEnd - from).trimmed().toLongLong();
    return answer.size() - (end + 4) >= length;
}

// The whole answer to GET `path` from 127.0.0.1:`port`, status line first;
// empty when nothing answered within the bound (kept only against a hang).
inline QByteArray get(quint16 port, const QByteArray &path, int boundMs = 10000)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    const sockaddr_in address = loopback(port);
    ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    QByteArray request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
                         "\r\nConnection: close\r\n\r\n";
    QByteArray answer;
    QDeadlineTimer bound(boundMs);
    while (!bound.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        pollfd watched{fd, static_cast<short>(request.isEmpty() ? POLLIN : POLLOUT), 0};
        if (::poll(&watched, 1, 0) <= 0)
            continue;
        if (watched.revents & (POLLERR | POLLNVAL))
            break;
        if (!request.isEmpty()) {
            const ssize_t sent = ::send(fd, request.constData(), static_cast<size_t>(request.size()), MSG_NOSIGNAL);
            if (sent < 0)
                break;
            request.remove(0, sent);
            continue;
        }
        char chunk[4096];
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0)
            break;
        answer.append(chunk, got);
        if (complete(answer))
            break;
    }
    ::close(fd);
    return answer;
}

} // namespace PlainHttp
