/*
 * Checks the pairing of devices: the right code is exchanged for a token, and the token is what
 * the book knows a device by afterwards. The random bytes and the clock are handed in, so codes
 * differ predictably and waits pass without waiting. A counter in the changed callback shows how
 * often the book reports a change. Codes are replaced by a pairing, by renewCode() and by
 * dropAll(), so the tests read code() again after each of these.
 */
#include "remote/PairingBook.h"

#include <gtest/gtest.h>

namespace {

const QString kPeer = QStringLiteral("192.168.1.20");

// Random bytes that count up, so each code and token is known and differs.
PairingBook::RandomBytes countingRandom()
{
    // Held by a shared pointer so that every copy of the function goes on with one count. Asked
    // for 4 bytes twice, it gives 0 to 3 and then 4 to 7; a count of each copy's own could repeat
    // a code.
    auto next = std::make_shared<int>(0);
    return [next](int count) {
        QByteArray bytes(count, '\0');
        for (char &byte : bytes)
            byte = static_cast<char>((*next)++);
        return bytes;
    };
}

TEST(PairingBookTest, TheCodeIsSixDigitsFromTheSecureGenerator)
{
    PairingBook book;
    EXPECT_EQ(book.code().size(), PairingBook::CodeDigits);
    EXPECT_TRUE(book.code().toUInt() < 1000000);
    EXPECT_EQ(book.deviceCount(), 0);
}

TEST(PairingBookTest, TheRightCodeGivesATokenAndCannotBeUsedTwice)
{
    PairingBook book(countingRandom());
    const QString code = book.code();
    const PairingBook::Outcome first = book.pair(code, kPeer);
    ASSERT_TRUE(first.token.has_value());
    EXPECT_EQ(first.token->size(), 32);
    EXPECT_TRUE(book.knows(*first.token));
    EXPECT_NE(book.code(), code) << "a used code is replaced";
    // One wrong try is still below the peer's limit, so the old code is answered as wrong and not
    // with a suspension.
    const PairingBook::Outcome again = book.pair(code, kPeer);
    EXPECT_FALSE(again.token.has_value());
    EXPECT_EQ(again.refusal, PairingBook::Refusal::WrongCode);
    EXPECT_EQ(book.deviceCount(), 1);
}

// Wrong codes no longer replace the code (a flood would change it on the
// screen faster than a phone can type it): they suspend the peer, and then
// even the right code is turned away unjudged until the wait is over or the
// user asks for a new code.
TEST(PairingBookTest, WrongCodesSuspendThePeerAndTheRightCodeWaitsToo)
{
    qint64 now = 0;
    PairingBook book(countingRandom(), [&] { return now; });
    int changes = 0;
    book.setChanged([&] { ++changes; });
    const QString code = book.code();
    // "x" can never be the code, which has six digits.
    for (int i = 0; i < PairingThrottle::WrongTriesPerPeer; ++i)
        EXPECT_EQ(book.pair(QStringLiteral("x"), kPeer).refusal, PairingBook::Refusal::WrongCode) << i;
    EXPECT_EQ(book.code(), code) << "the code on the screen stays";
    EXPECT_TRUE(book.wrongTriesSuspended());
    EXPECT_EQ(changes, 1) << "the dialog is told once";

    const PairingBook::Outcome waiting = book.pair(code, kPeer);
    EXPECT_EQ(waiting.refusal, PairingBook::Refusal::Suspended);
    // The clock has not moved since the last wrong try, so the whole wait is still ahead.
    EXPECT_EQ(waiting.retryAfterMs, PairingThrottle::FirstSuspensionMs);
    EXPECT_FALSE(waiting.token.has_value());
    EXPECT_TRUE(book.pair(code, QStringLiteral("192.168.1.21")).token.has_value()) << "another address pairs";

    // The other address has just used up the code, so the peer needs the new one after its wait.
    const QString next = book.code();
    now += PairingThrottle::FirstSuspensionMs;
    EXPECT_TRUE(book.pair(next, kPeer).token.has_value()) << "once the wait is over";
    EXPECT_FALSE(book.wrongTriesSuspended());
}

TEST(PairingBookTest, ANewCodeEndsTheSuspension)
{
    qint64 now = 0;
    PairingBook book(countingRandom(), [&] { return now; });
    // An empty code counts as a wrong try like any other.
    for (int i = 0; i < PairingThrottle::WrongTriesPerPeer; ++i)
        book.pair(QString(), kPeer);
    const QString old = book.code();
    book.renewCode();
    EXPECT_NE(book.code(), old);
    EXPECT_FALSE(book.wrongTriesSuspended());
    EXPECT_TRUE(book.pair(book.code(), kPeer).token.has_value());
}

TEST(PairingBookTest, UnknownEmptyAndDroppedTokensAreNotKnown)
{
    PairingBook book(countingRandom());
    const QString token = *book.pair(book.code(), kPeer).token;
    EXPECT_FALSE(book.knows(QString()));
    // A token is known only as a whole: neither its first 31 characters nor all 32 with one more
    // will do.
    EXPECT_FALSE(book.knows(token.left(31)));
    EXPECT_FALSE(book.knows(token + u'0'));
    int changes = 0;
    // Set after the pairing, so that only dropAll() is counted: it drops the devices and replaces
    // the code, but reports once.
    book.setChanged([&] { ++changes; });
    const QString code = book.code();
    book.dropAll();
    EXPECT_FALSE(book.knows(token));
    EXPECT_EQ(book.deviceCount(), 0);
    EXPECT_NE(book.code(), code);
    EXPECT_EQ(changes, 1);
}

TEST(PairingBookTest, NoMoreThanTheMostDevices)
{
    PairingBook book(countingRandom());
    // All pairings come from one address and still count as separate devices. The code is read
    // anew each time, since each pairing replaces it.
    for (int i = 0; i < PairingBook::MaxDevices; ++i)
        ASSERT_TRUE(book.pair(book.code(), kPeer).token.has_value()) << i;
    const QString code = book.code();
    EXPECT_EQ(book.pair(code, kPeer).refusal, PairingBook::Refusal::TooManyDevices);
    EXPECT_EQ(book.code(), code) << "the right code is not used up by a refusal";
}

} // namespace
