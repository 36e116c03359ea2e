/*
 * Exercises a cache that has the sentences of a text turned into wave files before they are
 * needed. add queues a text with its sentences, nextJob hands out a sentence to make, made brings
 * back the file, and take gives the finished files to the caller. The cache removes the files of
 * texts it drops, so the tests look at the disk as well as at its answers.
 */
#include "tests/QtPrinters.h"

#include "platform/SpeechAhead.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A cache over real files, so that dropping a text shows on the disk.
class SpeechAheadTest : public testing::Test
{
protected:
    QString wave(const QString &name)
    {
        const QString path = dir.filePath(name + QStringLiteral(".wav"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
        return path;
    }

    // Makes every job in order, each wave named after its sentence.
    void makeAll()
    {
        // Ends when nextJob has nothing more to give. A failed ASSERT leaves this helper but not
        // the test that called it.
        while (const auto job = ahead.nextJob())
            ASSERT_TRUE(ahead.made(*job, wave(job->text)));
    }

    // Declared before the cache, so it is destroyed after it, and the cache can still remove its
    // files from the folder.
    QTemporaryDir dir;
    VoiceSettings voice;
    SpeechAhead ahead{3};
};

TEST_F(SpeechAheadTest, SentencesAreMadeInOrderAndTakenWithTheirFiles)
{
    ahead.add(QStringLiteral("A1。A2"), voice, {QStringLiteral("A1。"), QStringLiteral("A2")});
    ahead.add(QStringLiteral("B"), voice, {QStringLiteral("B")});
    QStringList order;
    while (const auto job = ahead.nextJob()) {
        order << job->text;
        EXPECT_EQ(job->settings, voice);
        ahead.made(*job, wave(job->text));
        // After the first job one of the two sentences has its wave, which is not enough for the
        // text to be ready.
        if (order.size() == 1) {
            EXPECT_FALSE(ahead.isReady(QStringLiteral("A1。A2"), voice)) << "half made";
        }
    }
    EXPECT_EQ(order, (QStringList{"A1。", "A2", "B"})); // the text prepared first is made first
    EXPECT_TRUE(ahead.isReady(QStringLiteral("A1。A2"), voice));

    // Taking a text ends its entry, so the size falls from 2 to 1, but the files now belong to the
    // caller and stay on the disk.
    const std::vector<QString> taken = ahead.take(QStringLiteral("A1。A2"), voice);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_TRUE(QFile::exists(taken[0]) && QFile::exists(taken[1])) << "handed over, not removed";
    EXPECT_EQ(ahead.size(), 1u);
    EXPECT_TRUE(ahead.take(QStringLiteral("A1。A2"), voice).empty()) << "taken once";
}

TEST_F(SpeechAheadTest, AnotherVoiceFindsNothing)
{
    ahead.add(QStringLiteral("A"), voice, {QStringLiteral("A")});
    makeAll();
    VoiceSettings faster = voice;
    // The voice settings are part of what a text is looked up by. Asking with other settings must
    // also leave the stored entry untouched, as the last check shows.
    faster.speed = 1.5;
    EXPECT_FALSE(ahead.isReady(QStringLiteral("A"), faster));
    EXPECT_TRUE(ahead.take(QStringLiteral("A"), faster).empty());
    EXPECT_TRUE(ahead.isReady(QStringLiteral("A"), voice));
}

TEST_F(SpeechAheadTest, PastItsCapacityTheOldestTextGoesWithItsFiles)
{
    for (const char *text : {"A", "B", "C"})
        ahead.add(QString::fromUtf8(text), voice, {QString::fromUtf8(text)});
    makeAll();
    // The cache is full with A, B, C. Adding A again keeps its wave and makes the order B, C, A,
    // so D pushes out B rather than A.
    ahead.add(QStringLiteral("A"), voice, {QStringLiteral("A")}); // asked again: the newest now
    ahead.add(QStringLiteral("D"), voice, {QStringLiteral("D")});
    EXPECT_EQ(ahead.size(), 3u);
    EXPECT_FALSE(ahead.isReady(QStringLiteral("B"), voice));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("B.wav"))));
    EXPECT_TRUE(ahead.isReady(QStringLiteral("A"), voice));
    EXPECT_TRUE(ahead.isReady(QStringLiteral("C"), voice));
    // A kept its wave when it was asked for again, so D is all that remains to be made.
    EXPECT_EQ(ahead.nextJob()->text, QStringLiteral("D"));
}

TEST_F(SpeechAheadTest, AWaveForATextDroppedMeanwhileIsRemoved)
{
    ahead.add(QStringLiteral("A"), voice, {QStringLiteral("A")});
    const auto job = ahead.nextJob();
    ASSERT_TRUE(job);
    // The job carries its entry's identity, by which a worker can ask whether the result is still
    // wanted.
    EXPECT_TRUE(ahead.contains(job->entry));
    ahead.clear();
    EXPECT_FALSE(ahead.contains(job->entry));
    const QString late = wave(QStringLiteral("late"));
    // A refused wave is removed from the disk too, so the caller has nothing to tidy up after
    // false.
    EXPECT_FALSE(ahead.made(*job, late));
    EXPECT_FALSE(QFile::exists(late));
}

TEST_F(SpeechAheadTest, ASentenceThatFailedIsNotTriedAgainAndLeavesAGap)
{
    ahead.add(QStringLiteral("A。B"), voice, {QStringLiteral("A。"), QStringLiteral("B")});
    // An empty path reports that the sentence could not be made.
    ahead.made(*ahead.nextJob(), QString());
    const auto second = ahead.nextJob();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->sentence, 1u);
    ahead.made(*second, wave(QStringLiteral("B")));
    EXPECT_FALSE(ahead.nextJob());
    // A text with a gap does not become ready, yet take still returns one place per sentence, so
    // index 1 remains the second sentence.
    EXPECT_FALSE(ahead.isReady(QStringLiteral("A。B"), voice));
    const std::vector<QString> taken = ahead.take(QStringLiteral("A。B"), voice);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_TRUE(taken[0].isEmpty()) << "the speech makes it itself";
    EXPECT_FALSE(taken[1].isEmpty());
}

TEST_F(SpeechAheadTest, ClearingAndDestroyingRemoveEveryFile)
{
    {
        // This second cache lives in an inner block so that its destructor runs before the check
        // after it. Clearing the other cache must not touch its A.wav, though both keep files in
        // one folder.
        SpeechAhead kept;
        kept.add(QStringLiteral("A"), voice, {QStringLiteral("A")});
        kept.made(*kept.nextJob(), wave(QStringLiteral("A")));
        ahead.add(QStringLiteral("B"), voice, {QStringLiteral("B")});
        makeAll();
        ahead.clear();
        EXPECT_EQ(ahead.size(), 0u);
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("B.wav"))));
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("A.wav"))));
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("A.wav"))));
    ahead.add(QStringLiteral("nothing"), voice, {});
    EXPECT_EQ(ahead.size(), 0u) << "a text without sentences has nothing to make";
}

} // namespace
