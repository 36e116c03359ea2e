/*
 * Drives a MediaLayer over a fake backend and fake clock, so no audio device or real waiting is
 * involved. The fixture registers one playable file, and the tests check the result codes, the
 * alias bookkeeping and the bounded command log.
 */
#include "tests/FakeClock.h"
#include "tests/sound/FakeMediaBackend.h"

#include "platform/MediaLayer.h"

#include <gtest/gtest.h>

namespace {

class MediaLayerTest : public ::testing::Test
{
protected:
    MediaLayerTest()
    {
        auto clock = std::make_unique<FakeClock>();
        auto backend = std::make_unique<FakeMediaBackend>(*clock);
        backend->addSound(QStringLiteral("a.wav"), 100);
        // Taken before the move, since the layer owns the backend afterwards; the pointer is
        // usable only while m_layer lives. The backend refers to the clock by reference, which
        // still holds because moving the unique_ptr leaves the clock where it is.
        m_backend = backend.get();
        m_layer = std::make_unique<MediaLayer>(std::move(backend), std::move(clock));
    }

    FakeMediaBackend *m_backend = nullptr;
    std::unique_ptr<MediaLayer> m_layer;
};

TEST_F(MediaLayerTest, AnswersCommandsOnAnAliasThatIsNotOpen)
{
    EXPECT_EQ(m_layer->close("x"), MediaResult::NotOpen);
    EXPECT_EQ(m_layer->stop("x"), MediaResult::NotOpen);
    EXPECT_EQ(m_layer->play("x", PlayMode::WaitForEnd), MediaResult::NotOpen);
    EXPECT_EQ(m_layer->open("missing.wav", MediaKind::WaveAudio, "x"), MediaResult::CannotOpen);
    EXPECT_FALSE(m_layer->isOpen("x"));
}

TEST_F(MediaLayerTest, RefusesASecondOpenUnderOneAlias)
{
    ASSERT_EQ(m_layer->open("a.wav", MediaKind::WaveAudio, "x"), MediaResult::Ok);
    EXPECT_EQ(m_layer->open("a.wav", MediaKind::WaveAudio, "x"), MediaResult::AliasInUse);
    // The layer must refuse by itself: a second open reaching the backend would be counted here.
    EXPECT_EQ(m_backend->opensOverOpenAlias, 0);
    EXPECT_EQ(m_layer->close("x"), MediaResult::Ok);
    EXPECT_EQ(m_layer->open("a.wav", MediaKind::WaveAudio, "x"), MediaResult::Ok);
}

TEST_F(MediaLayerTest, KeepsOnlyTheLatestCommands)
{
    // Closes of unopened aliases are logged too. Numbers 0 to limit + 9 go in, so the ten oldest
    // drop out and "close 10" comes first.
    for (int i = 0; i < MediaLayer::CommandLogLimit + 10; ++i)
        m_layer->close(QString::number(i));
    const QStringList commands = m_layer->commands();
    ASSERT_EQ(commands.size(), MediaLayer::CommandLogLimit);
    EXPECT_EQ(commands.first(), "close 10");
    EXPECT_EQ(commands.last(), "close " + QString::number(MediaLayer::CommandLogLimit + 9));
}

} // namespace
