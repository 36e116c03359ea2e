#pragma once

#include <QHostAddress>
#include <QList>

// Which addresses count as the local network: loopback, the private ranges
// of IPv4 (10/8, 172.16/12, 192.168/16), link-local (169.254/16, fe80::/10)
// and IPv6's unique local addresses (fc00::/7). The web panel listens on
// these only, unless the user names an address of their own.
namespace LocalNetwork {

bool isLocal(const QHostAddress &address);

// The peer as the web panel's limits count it: its address, an IPv4 one
// mapped into IPv6 as the IPv4 address itself. An IPv6 address is taken
// whole, not by its /64: every device of a network shares that, and a
// device that takes many addresses still meets the limits over all peers.
QString peerKey(const QHostAddress &address);

// Loopback and every local IPv4 address of an interface that is up.
QList<QHostAddress> listenAddresses();

} // namespace LocalNetwork
