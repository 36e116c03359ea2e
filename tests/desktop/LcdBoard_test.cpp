// The colour LCD board on a desktop: chosen in the board's right-click menu
// under a window manager, kept across a restart, and route 12 stepped with
// IC fares, names and readings of the test's own, the fares, the English
// name and the reading read back off the screen.
#include "tests/desktop/DesktopFixture.h"

#include "board/LcdLayout.h"
#include "board/ui/LcdBoard.h"
#include "operation/FareFile.h"
#include "platform/Cp932.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <map>

namespace {

// The test's IC fares: 8 yen below the cash fare.
std::int16_t icOf(std::int16_t cash)
{
    return cash > 0 ? std::int16_t(cash - 8) : cash;
}

// The readings of the test's own, in kana, for the reading table.
const char *const kReadings[] = {"ちゅうおう", "ほんまち", "しやくしょ", "びょういん", "ぶんか",
                                 "さくら", "みどり", "きたこう", "にゅーたうん", "しゃこ"};

const char *const kEnglish[] = {"Central Sta.", "Main St. 2", "Town Hall", "Pref. Hospital", "Culture Hall",
                                "Cherry Hill", "Green St. 3", "North High", "New Town", "North Depot"};

// Route 12 of the demo in a folder of the test's own, with an IC fare file
// and the names in English of its own making.
class Route12Folder
{
public:
    Route12Folder()
    {
        QFile own(QStringLiteral(LUMICA_ASSET_DIR "/routes/12.hy3"));
        own.open(QIODevice::ReadOnly);
        const QByteArray bytes = own.readAll();
        FareFileReader reader(bytes);
        const int count = reader.readCount();
        QList<FareRecord> ic;
        QByteArray names = "name,en,zh-Hans,zh-Hant,ko\n";
        QString readings;
        for (int k = 0; k < count; ++k) {
            FareRecord record = reader.readRecord();
            m_rows << record;
            names += Cp932::decode(record.StopName).toUtf8() + ',' + kEnglish[k] + ",,,\n";
            readings += Cp932::decode(record.StopName) + u',' + QString::fromUtf8(kReadings[k]) + u'\n';
            for (std::int16_t &fare : record.columns)
                fare = icOf(fare);
            ic << record;
        }
        write(QStringLiteral("12.hy3"), bytes);
        write(QStringLiteral("12ic.hy3"), FareFile::encode(ic));
        write(QStringLiteral("names.csv"), names);
        write(QStringLiteral("readings.csv"), Cp932::encode(readings));
    }

    QString path() const { return m_dir.path(); }
    const QList<FareRecord> &rows() const { return m_rows; }

private:
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }

    QTemporaryDir m_dir;
    QList<FareRecord> m_rows;
};

// Reads what the board shows by comparing the screen with each thing it
// could show there, drawn by the board's own painter in this process: the
// closest is what is read.
class ScreenReader
{
public:
    explicit ScreenReader(int tickets) : m_tickets(tickets) {}

    // The fare a place shows, out of `candidates` (0 for a blank place).
    std::int16_t fare(const QImage &screen, const QRect &place, bool icTier, const QList<std::int16_t> &candidates)
    {
        std::int16_t best = -32768;
        qint64 bestDistance = std::numeric_limits<qint64>::max();
        for (std::int16_t candidate : candidates) {
            const qint64 d = distance(screen, reference(candidate, icTier), place);
            if (d < bestDistance) {
                bestDistance = d;
                best = candidate;
            }
        }
        return best;
    }

    // The English line, out of the route's names.
    QString language(const QImage &screen, const QStringList &candidates)
    {
        return closest(screen, candidates, LcdLayout::languageRect(),
                       [](LcdStop &stop, const QString &candidate) { stop.languages = {candidate}; });
    }

    // The kana above the name, out of the route's readings.
    QString reading(const QImage &screen, const QStringList &candidates)
    {
        return closest(screen, candidates, LcdLayout::readingRect(),
                       [](LcdStop &stop, const QString &candidate) { stop.reading = candidate; });
    }

    // The stop's name, out of the route's.
    QString name(const QImage &screen, const QStringList &candidates)
    {
        return closest(screen, candidates, LcdLayout::nameRect(),
                       [](LcdStop &stop, const QString &candidate) { stop.name = candidate; });
    }

private:
    QString closest(const QImage &screen, const QStringList &candidates, const QRect &place,
                    const std::function<void(LcdStop &, const QString &)> &show)
    {
        QString best;
        qint64 bestDistance = std::numeric_limits<qint64>::max();
        for (const QString &candidate : candidates) {
            LcdStop stop = scene();
            show(stop, candidate);
            const qint64 d = distance(screen, frameOf(stop), place);
            if (d < bestDistance) {
                bestDistance = d;
                best = candidate;
            }
        }
        return best;
    }

    LcdStop scene() const
    {
        LcdStop stop;
        stop.shown = LcdStop::Shown::Stop;
        stop.name = QStringLiteral("-");
        for (int t = 0; t < m_tickets; ++t) {
            stop.cash << 0;
            stop.ic << 0;
        }
        return stop;
    }

    QImage frameOf(const LcdStop &stop)
    {
        m_board.setStop(stop);
        return m_board.picture().convertToFormat(QImage::Format_RGB32);
    }

    const QImage &reference(std::int16_t fare, bool icTier)
    {
        auto &cache = icTier ? m_icFrames : m_cashFrames;
        auto found = cache.find(fare);
        if (found == cache.end()) {
            LcdStop stop = scene();
            for (std::int16_t &f : icTier ? stop.ic : stop.cash)
                f = fare;
            found = cache.emplace(fare, frameOf(stop)).first;
        }
        return found->second;
    }

    static qint64 distance(const QImage &screen, const QImage &reference, const QRect &place)
    {
        qint64 sum = 0;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x)
                sum += std::abs(qGray(screen.pixel(x, y)) - qGray(reference.pixel(x, y)));
        return sum;
    }

    int m_tickets;
    LcdBoard m_board;
    std::map<std::int16_t, QImage> m_icFrames, m_cashFrames;
};

class LcdBoardOnDesktop : public DesktopFixture
{
protected:
    void chooseFromBoardMenu(const QStringList &keys)
    {
        input->rightClickAt(windows->clientRect(board).topLeft() + QPoint(250, 12));
        QThread::msleep(300);
        for (const QString &key : keys) {
            input->key(key.toLatin1().constData());
            QThread::msleep(150);
        }
    }

    bool boardSizeBecomes(const QSize &size)
    {
        return XWindowReader::waitUntil([&] { return windows->clientRect(board).size() == size; }, 5000);
    }

    void typeOnPanel(const QList<const char *> &keys)
    {
        for (const char *key : keys) {
            input->key(key);
            QThread::msleep(120);
        }
    }

    QImage boardOnScreen()
    {
        QThread::msleep(400); // the step's paint reaches the server
        return windows->screenImage(windows->clientRect(board));
    }
};

} // namespace

TEST_F(LcdBoardOnDesktop, ChosenInTheMenuItShowsRoute12sIcAndCashFaresAtEveryStepAndStaysChosen)
{
    Route12Folder route;
    program->setWorkingFolder(route.path());
    start();
    ASSERT_EQ(windows->clientRect(board).size(), QSize(710, 284)) << "the segment board first";
    activate(board, boardStrip());
    // 表示倍率, 全画面表示, 表示器, then its second entry, 液晶.
    chooseFromBoardMenu({"Down", "Down", "Down", "Right", "Down", "Return"});
    ASSERT_TRUE(boardSizeBecomes(LcdLayout::size())) << testing::PrintToString(windows->clientRect(board));

    activate(panel, panelTitleBar());
    typeOnPanel({"k", "1", "2", "s", "1", "r"});
    QThread::sleep(4); // the reset's lamp test

    const int rows = int(route.rows().size());
    int tickets = 0;
    for (const FareRecord &record : route.rows())
        tickets = std::max<int>(tickets, record.TicketNumber);
    ScreenReader reader(tickets);
    QList<std::int16_t> candidates{0};
    for (const FareRecord &record : route.rows())
        for (int t = 1; t <= 3; ++t)
            for (std::int16_t fare : {record.Column(t), icOf(record.Column(t))})
                if (!candidates.contains(fare))
                    candidates << fare;
    QStringList english, readings;
    for (const char *name : kEnglish)
        english << QString::fromLatin1(name);
    for (const char *reading : kReadings)
        readings << QString::fromUtf8(reading);
    QStringList names;
    for (const FareRecord &record : route.rows())
        names << Cp932::decode(record.StopName);

    const QList<LcdLayout::TicketCell> cells = LcdLayout::page(0, tickets, true);
    for (int row = 1; row <= rows; ++row) {
        SCOPED_TRACE(row);
        if (row > 1) {
            typeOnPanel({"Right"});
        }
        const QImage shown = boardOnScreen();
        ASSERT_EQ(shown.size(), LcdLayout::size());
        const FareRecord &stop = route.rows()[row - 1];
        for (int t = 1; t <= 3; ++t) {
            EXPECT_EQ(reader.fare(shown, cells[t - 1].ic, true, candidates), icOf(stop.Column(t)))
                << "IC fare of ticket " << t;
            EXPECT_EQ(reader.fare(shown, cells[t - 1].cash, false, candidates), stop.Column(t))
                << "cash fare of ticket " << t;
        }
        EXPECT_EQ(reader.language(shown, english), english[row - 1]) << "the name in English";
        EXPECT_EQ(reader.reading(shown, readings), readings[row - 1]) << "the name's reading";
        EXPECT_EQ(reader.name(shown, names), names[row - 1]) << "the next stop";
    }
    quit();

    start();
    EXPECT_EQ(windows->clientRect(board).size(), LcdLayout::size()) << "液晶 is kept";
    quit();
}
