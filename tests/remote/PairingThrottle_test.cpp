/*
 * Checks how wrong pairing tries are held back, for each peer and for all peers together, on a
 * clock the tests move by hand. A caller asks waitMs() first and has a try judged only when it
 * gives 0, then reports the result with wrong() or right(). Each suspension lasts twice as long as
 * the one before; right() lifts the one over all, and clear() forgets everything.
 */
#include "remote/PairingThrottle.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString kGuesser = QStringLiteral("192.168.1.66");
const QString kPhone = QStringLiteral("192.168.1.20");

class PairingThrottleTest : public ::testing::Test
{
protected:
    // Makes tries that are all judged, so it fails if the peer is suspended before the last of
    // them.
    void wrongTries(const QString &peer, int count)
    {
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(throttle.waitMs(peer), 0) << "try " << i << " is judged";
            throttle.wrong(peer);
        }
    }

    // Declared before the throttle, whose clock reads it, so that it has its value by the time the
    // throttle is made.
    qint64 now = 5000;
    PairingThrottle throttle{[this] { return now; }};
};

TEST_F(PairingThrottleTest, AFewWrongTriesInARowSuspendThePeerForATimeThatDoubles)
{
    wrongTries(kGuesser, PairingThrottle::WrongTriesPerPeer - 1);
    EXPECT_EQ(throttle.waitMs(kGuesser), 0);
    EXPECT_FALSE(throttle.hasSuspended());
    EXPECT_TRUE(throttle.wrong(kGuesser)) << "the fifth wrong try begins a suspension";
    EXPECT_TRUE(throttle.hasSuspended());
    qint64 expected = PairingThrottle::FirstSuspensionMs;
    // After the first suspension a single wrong try is enough for the next, so the waits are 1, 2,
    // 4 and 8 times the first.
    for (int further = 0; further < 4; ++further) {
        EXPECT_EQ(throttle.waitMs(kGuesser), expected) << further;
        now += expected - 1;
        EXPECT_EQ(throttle.waitMs(kGuesser), 1) << "not a moment early";
        now += 1;
        EXPECT_EQ(throttle.waitMs(kGuesser), 0);
        throttle.wrong(kGuesser);
        expected *= 2;
    }
}

TEST_F(PairingThrottleTest, OnePeersGuessingLeavesAnotherPeerFreeUntilTheBudgetOverAllIsSpent)
{
    wrongTries(kGuesser, PairingThrottle::WrongTriesPerPeer);
    EXPECT_GT(throttle.waitMs(kGuesser), 0);
    EXPECT_EQ(throttle.waitMs(kPhone), 0) << "the phone's address is not the guesser's";

    // Many addresses, each below its own limit, spend the budget over all.
    int spent = PairingThrottle::WrongTriesPerPeer;
    for (int host = 100; spent < PairingThrottle::WrongTriesInAll; ++host, ++spent)
        throttle.wrong(QStringLiteral("192.168.1.%1").arg(host));
    EXPECT_EQ(throttle.waitMs(kPhone), PairingThrottle::FirstSuspensionMs) << "now every peer waits";
    EXPECT_EQ(throttle.waitMs(QStringLiteral("10.0.0.1")), PairingThrottle::FirstSuspensionMs);

    now += PairingThrottle::FirstSuspensionMs;
    throttle.wrong(kGuesser);
    EXPECT_EQ(throttle.waitMs(kPhone), 2 * PairingThrottle::FirstSuspensionMs) << "one more doubles it for all";
    now += 2 * PairingThrottle::FirstSuspensionMs;
    throttle.right(kPhone);
    EXPECT_FALSE(throttle.hasSuspended());
    // The guesser's third suspension, hence four times the first: right() from the phone ended the
    // wait over all but left the guesser's own count standing.
    throttle.wrong(kGuesser);
    EXPECT_EQ(throttle.waitMs(kPhone), 0);
    EXPECT_EQ(throttle.waitMs(QStringLiteral("10.0.0.1")), 0) << "a pairing ends the suspension of all";
    EXPECT_EQ(throttle.waitMs(kGuesser), 4 * PairingThrottle::FirstSuspensionMs) << "but not the guesser's own";
    throttle.clear();
    EXPECT_EQ(throttle.waitMs(kGuesser), 0) << "a new code forgets every wrong try";
}

// A guesser with as many addresses as it likes tries at every moment it may,
// for a year: the tries judged leave the code all but untouched.
TEST_F(PairingThrottleTest, AYearOfGuessingFromManyAddressesIsJudgedOnlyAFewHundredTimes)
{
    std::vector<QString> peers;
    for (int host = 1; host <= 64; ++host)
        peers.push_back(QStringLiteral("10.0.0.%1").arg(host));
    // LL makes the product 64 bits wide: a year is 31,536,000,000 ms, more than 32 bits hold.
    const qint64 start = now, year = 365LL * 24 * 60 * 60 * 1000;
    int judged = 0;
    // The cap on tries ends the loop even if the throttle were to hold nothing back.
    while (now - start < year && judged < 1000000) {
        qint64 next = year;
        for (const QString &peer : peers) {
            if (throttle.waitMs(peer) == 0) {
                throttle.wrong(peer);
                ++judged;
            }
            next = std::min(next, throttle.waitMs(peer));
        }
        // Jumps to the moment the first peer may try again. At least 1 ms passes, or a peer still
        // free after its try would hold the clock in place.
        now += std::max<qint64>(next, 1);
    }
    const double codes = 1e6;
    // With 250 tries judged in a year this gives 1,000,000 / 2 / 250 = 2000 years; the check holds
    // for fewer than 500.
    const double yearsToGuess = codes / 2 / judged; // trying each code once, on average half of them
    EXPECT_GT(yearsToGuess, 1000) << judged << " tries judged in a year";
}

} // namespace
