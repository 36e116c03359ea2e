/*
 * Sorts addresses into local and other ones, names a peer for counting, and lists where to listen.
 * IPv4 addresses mapped into IPv6 are treated as IPv4 throughout, so both forms of one peer get
 * the same answer.
 */
#include "remote/server/LocalNetwork.h"

#include <QNetworkInterface>

namespace LocalNetwork {

bool isLocal(const QHostAddress &address)
{
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    if (mapped) {
        const struct { quint32 net; int bits; } ranges[] = {
            {0x7F000000, 8}, {0x0A000000, 8}, {0xAC100000, 12}, {0xC0A80000, 16}, {0xA9FE0000, 16}};
        for (const auto &range : ranges) {
            if ((v4 >> (32 - range.bits)) == (range.net >> (32 - range.bits)))
                return true;
        }
        return false;
    }
    if (address.protocol() != QAbstractSocket::IPv6Protocol)
        return false;
    const Q_IPV6ADDR v6 = address.toIPv6Address();
    const bool uniqueLocal = (v6[0] & 0xFE) == 0xFC;
    // The second byte counts with its top two bits only, so fe80 to febf match.
    const bool linkLocal = v6[0] == 0xFE && (v6[1] & 0xC0) == 0x80;
    return address.isLoopback() || uniqueLocal || linkLocal;
}

QString peerKey(const QHostAddress &address)
{
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    if (mapped)
        return QHostAddress(v4).toString();
    QHostAddress bare = address;
    // The zone names an interface of this machine, not the peer, so it is left out of the key.
    bare.setScopeId(QString());
    return bare.toString();
}

QList<QHostAddress> listenAddresses()
{
    QList<QHostAddress> addresses{QHostAddress(QHostAddress::LocalHost)};
    for (const QNetworkInterface &face : QNetworkInterface::allInterfaces()) {
        const auto flags = face.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : face.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if (ip.protocol() == QAbstractSocket::IPv4Protocol && isLocal(ip) && !addresses.contains(ip))
                addresses.append(ip);
        }
    }
    return addresses;
}

} // namespace LocalNetwork
