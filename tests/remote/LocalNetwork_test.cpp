/*
 * Checks which addresses count as the local network, which ones the server listens on and when two
 * addresses are the same peer. The ranges and the peers are tables of written addresses with the
 * expected answer, parsed by QHostAddress. The listening addresses come from the machine the test
 * runs on, so only rules that hold on any machine are checked there.
 */
#include "remote/server/LocalNetwork.h"

#include <gtest/gtest.h>

namespace {

struct AddressCase
{
    const char *address;
    bool local;
};

class LocalNetworkTest : public ::testing::TestWithParam<AddressCase>
{
};

TEST_P(LocalNetworkTest, KnowsTheLocalRanges)
{
    const AddressCase &c = GetParam();
    EXPECT_EQ(LocalNetwork::isLocal(QHostAddress(QLatin1String(c.address))), c.local) << c.address;
}

INSTANTIATE_TEST_SUITE_P(Addresses, LocalNetworkTest,
                         ::testing::Values(AddressCase{"127.0.0.1", true}, AddressCase{"127.255.0.9", true},
                                           AddressCase{"10.0.0.1", true}, AddressCase{"10.255.255.255", true},
                                           AddressCase{"172.16.0.1", true}, AddressCase{"172.31.255.254", true},
                                           AddressCase{"172.15.255.255", false}, AddressCase{"172.32.0.1", false},
                                           AddressCase{"192.168.1.20", true}, AddressCase{"192.169.0.1", false},
                                           AddressCase{"169.254.3.4", true}, AddressCase{"8.8.8.8", false},
                                           AddressCase{"11.0.0.1", false}, AddressCase{"0.0.0.0", false},
                                           AddressCase{"::1", true}, AddressCase{"fe80::1", true},
                                           AddressCase{"fd12:3456::1", true}, AddressCase{"2001:db8::1", false},
                                           AddressCase{"::ffff:192.168.0.5", true},
                                           AddressCase{"::ffff:8.8.4.4", false}, AddressCase{"", false}));

TEST(LocalNetworkListen, ListensOnLoopbackAndOnlyOnLocalAddresses)
{
    const QList<QHostAddress> addresses = LocalNetwork::listenAddresses();
    // Ends the test here if the list is empty, as first() may not be called on an empty list.
    ASSERT_FALSE(addresses.isEmpty());
    EXPECT_EQ(addresses.first(), QHostAddress(QHostAddress::LocalHost));
    for (const QHostAddress &address : addresses)
        EXPECT_TRUE(LocalNetwork::isLocal(address)) << address.toString().toStdString();
}

// A peer is its address: the same whether IPv4 comes mapped into IPv6 or
// not, and two devices of one IPv6 network (one /64) are two peers.
TEST(LocalNetworkPeer, APeerIsItsAddressHoweverItComes)
{
    // The third pair is one address written short and in full. The last is two loopback addresses,
    // yet different ones, so they stay two peers.
    const struct { const char *a, *b; bool same; } pairs[] = {
        {"192.168.1.20", "::ffff:192.168.1.20", true},
        {"192.168.1.20", "192.168.1.21", false},
        {"fd12:3456:789a:1::1", "fd12:3456:789a:1:0:0:0:1", true},
        {"fd12:3456:789a:1::1", "fd12:3456:789a:1::2", false},
        {"::1", "::ffff:127.0.0.1", false},
    };
    for (const auto &p : pairs) {
        // Compares whether the keys are equal with whether they should be, so keys wrongly alike
        // fail as well as keys wrongly different.
        EXPECT_EQ(LocalNetwork::peerKey(QHostAddress(QLatin1String(p.a))) ==
                      LocalNetwork::peerKey(QHostAddress(QLatin1String(p.b))),
                  p.same)
            << p.a << " " << p.b;
    }
}

} // namespace
