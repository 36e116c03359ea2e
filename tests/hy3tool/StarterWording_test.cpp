/*
 * Builds each kind of starter announcement with StarterWording and compares what Open JTalk makes
 * of it with the expected katakana. The test needs an installed Open JTalk and is skipped without
 * one.
 */
#include "sound/StarterWording.h"

#include "tests/OpenJTalkReading.h"
#include "tests/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The starter announcements as the real Open JTalk reads them: the
// destination is ゆき, the last stop 終点.
TEST(StarterWording, OpenJTalkReadsTheStarterAnnouncementsRight)
{
    if (!OpenJTalkInstall::system().isComplete())
        GTEST_SKIP() << "Open JTalk is not installed";
    struct Case { const char *name; QString text; QString reading; };
    // The readings are written as spoken, so the particle は appears as ワ and long vowels as ー. The
    // route prefix brings its own comma, 12番、 giving ジューニバン、 and an empty prefix leaves no gap in
    // the sentence.
    const Case cases[] = {
        {"greeting", StarterWording::opening(QString(), QStringLiteral("北台車庫")),
         QStringLiteral("ゴジョーシャアリガトーゴザイマス、コノバスワ、キタダイシャコユキデス、")},
        {"greeting with the route", StarterWording::opening(QStringLiteral("12番、"), QStringLiteral("みなとえいぎょうしょ")),
         QStringLiteral("ゴジョーシャアリガトーゴザイマス、コノバスワ、ジューニバン、ミナトエイギョーショユキデス、")},
        {"loop", StarterWording::loopOpening(QStringLiteral("50番、")),
         QStringLiteral("ゴジョーシャアリガトーゴザイマス、コノバスワ、ゴジューバン、ジュンカンデス、")},
        {"next stop", StarterWording::nextStop(QStringLiteral("本町二丁目"), false),
         QStringLiteral("ツギワ、ホンチョーニチョーメデス、")},
        {"last stop", StarterWording::nextStop(QStringLiteral("北台車庫"), true),
         QStringLiteral("ツギワ、シューテン、キタダイシャコデス、")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(openJTalkReading(c.text), c.reading) << c.text.toStdString();
    }
}

} // namespace
