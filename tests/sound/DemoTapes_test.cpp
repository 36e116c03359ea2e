#include "tests/OpenJTalkReading.h"
#include "tests/QtPrinters.h"

#include "sound/TapeFile.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QString routesDir()
{
    return QStringLiteral(LUMICA_ASSET_DIR "/routes/");
}

// Each stop's stepping class (the CSV's Column61: 1 ordinary, 2 major, 3 last),
// read from the spreadsheet the demo fare file is made from.
QList<int> stopClasses(const QString &route)
{
    QFile csv(routesDir() + route + QStringLiteral(".csv"));
    if (!csv.open(QIODevice::ReadOnly))
        return {};
    const QStringList header = QString::fromUtf8(csv.readLine()).trimmed().split(u',');
    const auto column = header.indexOf(QStringLiteral("Column61"));
    QList<int> classes;
    while (!csv.atEnd()) {
        const QStringList fields = QString::fromUtf8(csv.readLine()).trimmed().split(u',');
        if (fields.size() > column)
            classes << fields.at(column).toInt();
    }
    return classes;
}

class DemoTapeTest : public testing::TestWithParam<const char *>
{
};

// An opening announcement, then one "次は" per stop that steps the board with
// it and chimes by the kind of stop.
TEST_P(DemoTapeTest, AnnouncesEveryStopAndStepsWithIt)
{
    const QString route = QLatin1String(GetParam());
    const QList<int> classes = stopClasses(route);
    ASSERT_GT(classes.size(), 1);
    const TapeFileResult tape = TapeFile::read(routesDir() + route + QStringLiteral("tp.csv"));
    ASSERT_EQ(tape.outcome, TapeFileOutcome::Loaded);
    ASSERT_EQ(tape.lineCount(), classes.size());

    const TapeEntry &opening = tape.entries.first();
    EXPECT_TRUE(opening.AnnounceText.startsWith(QStringLiteral("ご乗車ありがとうございます。")));
    EXPECT_EQ(opening.StepFlag, 0);
    EXPECT_EQ(opening.SoundFlag, 0);
    for (int i = 1; i < tape.lineCount(); ++i) {
        const TapeEntry &e = tape.entries.at(i);
        EXPECT_TRUE(e.AnnounceText.startsWith(QStringLiteral("次は、"))) << i;
        EXPECT_EQ(e.StepFlag, 1) << i;
        EXPECT_EQ(e.SoundFlag, classes.at(i)) << i;
        // Readings the synthesiser gets wrong are written in kana.
        for (const char *misread : {"行き", "お降り", "おおりの方", "峠口", "上湯"})
            EXPECT_FALSE(e.AnnounceText.contains(QString::fromUtf8(misread))) << i;
    }
    EXPECT_TRUE(tape.entries.last().AnnounceText.startsWith(QStringLiteral("次は、終点、")));
}

// What the demo asks passengers to do is read as it should be by the real
// Open JTalk: おおりのかたは, not the ほうは it makes of 方は.
TEST_P(DemoTapeTest, ThePleaseTellUsLineIsReadRight)
{
    if (!OpenJTalkInstall::system().isComplete())
        GTEST_SKIP() << "Open JTalk is not installed";
    const TapeFileResult tape = TapeFile::read(routesDir() + QLatin1String(GetParam()) + QStringLiteral("tp.csv"));
    ASSERT_EQ(tape.outcome, TapeFileOutcome::Loaded);
    int asked = 0;
    for (const TapeEntry &e : tape.entries) {
        if (!e.AnnounceText.contains(QStringLiteral("お知らせください")))
            continue;
        ++asked;
        const QString reading = openJTalkReading(e.AnnounceText);
        EXPECT_TRUE(reading.contains(QStringLiteral("オオリノカタワ、オシラセクダサイ"))) << reading.toStdString();
    }
    EXPECT_GE(asked, 1);
}

INSTANTIATE_TEST_SUITE_P(Routes, DemoTapeTest, testing::Values("12", "35", "108"));

TEST(DemoChimesTest, EveryAnnouncementSoundIsThere)
{
    for (const char *name : {"preannounce.wav", "chime_plain.wav", "chime_major.wav", "chime_terminus.wav"}) {
        QFile file(QStringLiteral(LUMICA_ASSET_DIR "/sounds/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray head = file.read(12);
        EXPECT_TRUE(head.startsWith("RIFF") && head.endsWith("WAVE")) << name;
        EXPECT_GT(file.size(), 44 + 44100) << name; // over half a second of sound
    }
}

} // namespace
