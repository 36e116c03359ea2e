#include "remote/PairingBook.h"

#include <gtest/gtest.h>

namespace {

// Random bytes that count up, so each code and token is known and differs.
PairingBook::RandomBytes countingRandom()
{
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
    const PairingBook::Outcome first = book.pair(code);
    ASSERT_TRUE(first.token.has_value());
    EXPECT_EQ(first.token->size(), 32);
    EXPECT_TRUE(book.knows(*first.token));
    EXPECT_NE(book.code(), code) << "a used code is replaced";
    const PairingBook::Outcome again = book.pair(code);
    EXPECT_FALSE(again.token.has_value());
    EXPECT_EQ(again.refusal, PairingBook::Refusal::WrongCode);
    EXPECT_EQ(book.deviceCount(), 1);
}

TEST(PairingBookTest, WrongCodesAreRefusedAndTooManyReplaceTheCode)
{
    PairingBook book(countingRandom());
    const QString code = book.code();
    for (int i = 1; i < PairingBook::WrongCodesBeforeNewCode; ++i) {
        EXPECT_EQ(book.pair(QStringLiteral("x")).refusal, PairingBook::Refusal::WrongCode);
        EXPECT_EQ(book.code(), code) << i;
    }
    book.pair(QString());
    EXPECT_NE(book.code(), code) << "guessing is cut short";
    EXPECT_FALSE(book.pair(code).token.has_value());
}

TEST(PairingBookTest, UnknownEmptyAndDroppedTokensAreNotKnown)
{
    PairingBook book(countingRandom());
    const QString token = *book.pair(book.code()).token;
    EXPECT_FALSE(book.knows(QString()));
    EXPECT_FALSE(book.knows(token.left(31)));
    EXPECT_FALSE(book.knows(token + u'0'));
    int changes = 0;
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
    for (int i = 0; i < PairingBook::MaxDevices; ++i)
        ASSERT_TRUE(book.pair(book.code()).token.has_value()) << i;
    const QString code = book.code();
    EXPECT_EQ(book.pair(code).refusal, PairingBook::Refusal::TooManyDevices);
    EXPECT_EQ(book.code(), code) << "the right code is not used up by a refusal";
}

} // namespace
