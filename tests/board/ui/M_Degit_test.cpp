/*
 * Drives the digit cell through its setters, its stored properties, its dialog and mouse events,
 * and judges it mostly by its pixels. A test gives the cell known colours, changes settings, sets
 * a value, and then has the picture read back as text, one character for each place. The order
 * matters: fill, zero rule and shift take effect only at the next redraw, so they are set before
 * the value. The dialog tests queue their work first, because the call that opens the dialog
 * blocks until it is closed.
 */
#include "tests/board/ui/DegitReading.h"

#include "board/ui/M_Degit.h"
#include "tests/PaintCounter.h"
#include "platform/ui/Dlg100.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using DegitReading::shownText;

namespace {

// A cell in the colours that the pixel reading helpers tell apart as lit, unlit and background.
// Tests that read text or segments use it, while those that check default colours or stored
// properties use a plain M_Degit.
struct TestCell : M_Degit
{
    TestCell() { DegitReading::useTestColours(*this); }
};

} // namespace

TEST(M_DegitSetters, ClampAsTheCellAllows)
{
    // The setter and getter are held as member function pointers, so one loop can serve every
    // property; the cell is passed as the first argument.
    struct Row { const char *name; std::function<void(M_Degit &, int)> set; std::function<int(const M_Degit &)> get;
                 int given; int stored; };
    // The limits differ by property. Keta outside its range falls back to 4 instead of to the
    // nearest limit, Shift stops at Keta - 1 and FillZero at Keta itself. ZeroMode 4 goes back to
    // 0, yet -1 is stored as given.
    const Row rows[] = {
        {"Keta 0 becomes 4", &M_Degit::setKeta, &M_Degit::Keta, 0, 4},
        {"Keta -3 becomes 4", &M_Degit::setKeta, &M_Degit::Keta, -3, 4},
        {"Keta 16 becomes 4", &M_Degit::setKeta, &M_Degit::Keta, 16, 4},
        {"Keta 15 stays", &M_Degit::setKeta, &M_Degit::Keta, 15, 15},
        {"Shift 9 on 4 places is 3", &M_Degit::setShift, &M_Degit::Shift, 9, 3},
        {"Shift -2 is 0", &M_Degit::setShift, &M_Degit::Shift, -2, 0},
        {"FillZero 6 on 4 places is 4", &M_Degit::setFillZero, &M_Degit::FillZero, 6, 4},
        {"ZeroMode 4 is 0", &M_Degit::setZeroMode, &M_Degit::ZeroMode, 4, 0},
        {"ZeroMode 3 stays", &M_Degit::setZeroMode, &M_Degit::ZeroMode, 3, 3},
        {"ZeroMode -1 is kept", &M_Degit::setZeroMode, &M_Degit::ZeroMode, -1, -1},
        {"DegitSize 7 is 0", &M_Degit::setDegitSize, &M_Degit::DegitSize, 7, 0},
        {"DegitSize 3 stays", &M_Degit::setDegitSize, &M_Degit::DegitSize, 3, 3},
        {"DegitStyle 9 is kept", &M_Degit::setDegitStyle, &M_Degit::DegitStyle, 9, 9},
    };
    for (const Row &row : rows) {
        // A new cell for each row keeps the default of 4 places, on which the Shift and FillZero
        // limits in the table depend.
        M_Degit cell;
        row.set(cell, row.given);
        EXPECT_EQ(row.get(cell), row.stored) << row.name;
    }
}

TEST(M_DegitSetters, SizeFollowsKetaAndDegitSize)
{
    M_Degit cell;
    // The width is the place width times Keta, here 13 * 4 = 52.
    EXPECT_EQ(cell.size(), QSize(52, 20));
    cell.setDegitSize(2);
    cell.setKeta(15);
    EXPECT_EQ(cell.size(), QSize(19 * 15, 29));
    // 7 is out of range and becomes size 0, so the places are 13 wide again while the 15 of them
    // stay: 195 x 20.
    cell.setDegitSize(7);
    EXPECT_EQ(cell.size(), QSize(13 * 15, 20));
    cell.setDegitSize(3);
    cell.setKeta(2);
    EXPECT_EQ(cell.size(), QSize(22, 15));
    // The picture has to be resized together with the widget, or drawing and reading would use
    // places that no longer match.
    EXPECT_EQ(cell.image().size(), cell.size());
}

TEST(M_DegitDrawing, ShowsValueRightAligned)
{
    struct Row { const char *name; QVariant value; int zeroMode, fillZero, shift; const char *shown; };
    // Rules 1 and 3 show a zero, and treat empty text as one; rules 0 and 2 leave both blank.
    // Rules 2 and 3 also turn -1 into 0. Filling counts digits without the sign, so -5 filled to
    // three is -005 and takes all four places. A number too long for the cell loses digits on the
    // left.
    const Row rows[] = {
        {"120", 120, 0, 0, 0, " 120"},
        {"120 shifted by one", 120, 0, 0, 1, "120 "},
        {"5 filled to three", 5, 0, 3, 0, " 005"},
        {"12345 loses its first digit", 12345, 0, 0, 0, "2345"},
        {"zero, rule 0", 0, 0, 0, 0, "    "},
        {"zero, rule 1", 0, 1, 0, 0, "   0"},
        {"zero, rule 2", 0, 2, 0, 0, "    "},
        {"zero, rule 3", 0, 3, 0, 0, "   0"},
        {"minus one, rule 0", -1, 0, 0, 0, "  -1"},
        {"minus one, rule 1", -1, 1, 0, 0, "  -1"},
        {"minus one, rule 2", -1, 2, 0, 0, "   0"},
        {"minus one, rule 3", -1, 3, 0, 0, "   0"},
        {"empty, rule 0", QString(), 0, 0, 0, "    "},
        {"empty, rule 1", QString(), 1, 0, 0, "   0"},
        {"empty, rule 2", QString(), 2, 0, 0, "    "},
        {"empty, rule 3", QString(), 3, 0, 0, "   0"},
        {"negative filled", -5, 0, 3, 0, "-005"},
        {"clock hour as floating", 9.0, 0, 2, 0, "  09"},
    };
    for (const Row &row : rows) {
        TestCell cell;
        cell.setZeroMode(row.zeroMode);
        cell.setFillZero(row.fillZero);
        cell.setShift(row.shift);
        // The value comes last because the three settings before it do not redraw by themselves.
        cell.setValue(row.value);
        EXPECT_EQ(shownText(cell), QString::fromLatin1(row.shown)) << row.name;
        EXPECT_EQ(cell.Value(), row.value) << row.name << ": the stored value is never changed";
    }
}

TEST(M_DegitDrawing, PresentationSettingsAloneDoNotRedraw)
{
    TestCell cell;
    cell.setValue(7);
    const QImage before = cell.image();
    cell.setFillZero(3);
    cell.setZeroMode(1);
    cell.setShift(1);
    cell.setUserSet(false);
    EXPECT_EQ(cell.image(), before);
    // Setting the value it already has still draws here, since the new settings change what it
    // shows: 7 is filled to 007 and moved one place left.
    cell.setValue(cell.Value());
    EXPECT_EQ(shownText(cell), QStringLiteral("007 "));
}

TEST(M_DegitDrawing, ResetDegitLightsEveryPlaceWhateverTheShift)
{
    TestCell cell;
    cell.setShift(2);
    cell.setFillZero(3);
    cell.setZeroMode(1);
    // The reset passes over shift, fill and zero rule for this one drawing and leaves them as they
    // were, but it does replace the stored value with the eights.
    cell.ResetDegit(true);
    EXPECT_EQ(shownText(cell), QStringLiteral("8888"));
    EXPECT_EQ(cell.Value(), QVariant(QStringLiteral("8888")));
    EXPECT_EQ(cell.Shift(), 2);
    EXPECT_EQ(cell.FillZero(), 3);
    EXPECT_EQ(cell.ZeroMode(), 1);

    cell.ResetDegit(false);
    EXPECT_EQ(shownText(cell), QStringLiteral("    "));
    EXPECT_EQ(cell.Value(), QVariant(QString()));
    // A later redraw applies the cell's own rules to the stored empty text:
    // rule 1 makes it 0, filled to 000, shifted by two.
    cell.setDegitForeColor(DegitReading::Lit);
    // Three zeros and two empty places on the right need five places; the cell has four, so the
    // first zero drops out on the left.
    EXPECT_EQ(shownText(cell), QStringLiteral("00  "));
}

TEST(M_DegitDrawing, UnlitEightsShowInEveryPlaceAndNewCellsShowOnlyBackground)
{
    TestCell blank;
    blank.setValue(QString());
    for (int place = 0; place < 4; ++place) {
        const QRect box = blank.placeRect(place);
        int segmentPixels = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                segmentPixels += DegitReading::isSegment(blank.image().pixel(x, y));
        // A sixth of the box is a loose lower bound: enough to prove that a whole pattern is
        // there, without depending on the exact shape of the face.
        EXPECT_GT(segmentPixels, box.width() * box.height() / 6) << "place " << place;
    }

    // No value has been set on this cell, so even the unlit pattern has not been drawn yet.
    M_Degit fresh;
    EXPECT_EQ(fresh.image().pixel(5, 5), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(fresh.image().pixel(40, 10), qRgb(0x80, 0x80, 0x80));
}

// Every lit pixel of every character lands on the unlit "8" of its place,
// and the lit "8" covers that pattern exactly.
TEST(M_DegitDrawing, LitSegmentsAreTheUnlitEightsSegments)
{
    for (int size = 0; size <= 3; ++size) {
        for (int style = 0; style <= 2; ++style) {
            TestCell cell;
            cell.setDegitSize(size);
            cell.setDegitStyle(style);
            // With a single place the whole picture is one character, so pixels can be compared at
            // the same coordinates without any offset.
            cell.setKeta(1);
            cell.setValue(QString());
            // Taken while the cell is empty, this copy keeps the unlit pattern for comparison as
            // the cell is redrawn below.
            const QImage eight = cell.image();
            for (QChar ch : QStringLiteral("0123456789-8")) {
                cell.setValue(QString(ch));
                int lit = 0;
                for (int y = 0; y < eight.height(); ++y)
                    for (int x = 0; x < eight.width(); ++x) {
                        const QRgb pixel = cell.image().pixel(x, y);
                        lit += DegitReading::isLit(pixel);
                        if (DegitReading::isLit(pixel)) {
                            ASSERT_TRUE(DegitReading::isSegment(eight.pixel(x, y)))
                                << "size " << size << " style " << style << " '" << char(ch.unicode())
                                << "' at " << x << "," << y;
                        }
                        if (ch == u'8') {
                            // For the 8 the check goes both ways: a segment pixel left unlit fails
                            // just as a lit pixel outside the pattern does.
                            ASSERT_EQ(DegitReading::isSegment(eight.pixel(x, y)), DegitReading::isLit(pixel))
                                << "size " << size << " style " << style << " at " << x << "," << y;
                        }
                    }
                // Without this, a character that drew nothing would pass the check above.
                EXPECT_GT(lit, 0) << "size " << size << " style " << style << " '" << char(ch.unicode()) << "'";
            }
        }
    }
}

TEST(M_DegitDrawing, StylesUseDifferentFaces)
{
    QImage eights[3];
    for (int style = 0; style <= 2; ++style) {
        TestCell cell;
        cell.setDegitStyle(style);
        // The eights light every segment, so any difference between the faces shows.
        cell.ResetDegit(true);
        eights[style] = cell.image();
    }
    EXPECT_NE(eights[0], eights[1]);
    EXPECT_NE(eights[0], eights[2]);
    EXPECT_NE(eights[1], eights[2]);
}

TEST(M_DegitProperties, DefaultsAreLeftOutAndMissingOnesTakeTheirDefaults)
{
    M_Degit cell;
    EXPECT_TRUE(cell.writeProperties().isEmpty());

    cell.setKeta(6);
    cell.setShift(2);
    cell.setUserSet(false);
    cell.setValue(QStringLiteral("12"));
    const QVariantMap stored = cell.writeProperties();
    // The keys come out sorted, as a QVariantMap keeps them, whatever the order of the setters.
    EXPECT_EQ(stored.keys(), (QStringList{"Keta", "Shift", "UserSet", "Value"}));

    M_Degit loaded;
    // These two are set away from their defaults first, to prove that loading resets a property
    // whose key is missing instead of leaving it alone.
    loaded.setDegitSize(2);
    loaded.setBaseForeColor(0x123456);
    loaded.readProperties(stored);
    EXPECT_EQ(loaded.Keta(), 6);
    EXPECT_EQ(loaded.Shift(), 2);
    EXPECT_FALSE(loaded.UserSet());
    EXPECT_EQ(loaded.Value(), QVariant(QStringLiteral("12")));
    EXPECT_EQ(loaded.DegitSize(), 0);
    EXPECT_EQ(loaded.BaseForeColor(), 9868950u);
}

TEST(M_DegitProperties, LoadingTakesValuesAsTheyAreWithoutRedrawing)
{
    M_Degit cell;
    // Loading goes round the limits of the setters: setShift would turn 9 into 3 on four places.
    // In a stored colour red is the lowest byte, so 0x0000FF is pure red.
    cell.readProperties({{"Shift", 9}, {"ZeroMode", 7}, {"BackColor", 0x0000FFu}, {"Value", 88}});
    EXPECT_EQ(cell.Shift(), 9);
    EXPECT_EQ(cell.ZeroMode(), 7);
    EXPECT_EQ(cell.size(), QSize(52, 20)) << "no resize";
    // Only the new background is put on the surface; no digit is drawn.
    for (const QPoint p : {QPoint(0, 0), QPoint(6, 10), QPoint(45, 12)})
        EXPECT_EQ(cell.image().pixel(p), qRgb(0xFF, 0, 0));
}

namespace {

// Works the per-cell dialog as soon as it is open.
void whenDialogOpens(std::function<void(Dlg100 &)> work)
{
    // The timer is queued before the dialog exists and fires inside the dialog's own event loop.
    // The work must close the dialog, or the call that opened it would not return.
    QTimer::singleShot(0, [work] {
        auto *dialog = qobject_cast<Dlg100 *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        work(*dialog);
    });
}

} // namespace

TEST(M_DegitDialog, ConfirmedValuesAreStoredAndShown)
{
    TestCell cell;
    cell.setValue(5);
    whenDialogOpens([](Dlg100 &dialog) {
        dialog.findChild<QRadioButton *>(QStringLiteral("zeroMode1"))->setChecked(true);
        dialog.findChild<QSpinBox *>(QStringLiteral("shift"))->setValue(1);
        dialog.findChild<QSpinBox *>(QStringLiteral("fillZero"))->setValue(2);
        dialog.accept();
    });
    EXPECT_EQ(cell.ShowSetDlg(), 1);
    EXPECT_EQ(cell.ZeroMode(), 1);
    EXPECT_EQ(cell.Shift(), 1);
    EXPECT_EQ(cell.FillZero(), 2);
    // The cell redraws itself after the dialog is accepted: 5 is filled to 05 and moved one place
    // left.
    EXPECT_EQ(shownText(cell), QStringLiteral(" 05 "));
}

TEST(M_DegitDialog, CancelKeepsTheValuesEvenOutOfTheDialogsRange)
{
    TestCell cell;
    // Loading is the way to get a Shift of 9 into the cell, as the setter would cut it to 3. The
    // colours are loaded too, because missing keys would put them back to their defaults and the
    // text could not be read.
    cell.readProperties({{"ZeroMode", -1}, {"Shift", 9}, {"FillZero", 2}, {"Value", 5},
                         {"BackColor", DegitReading::Back}, {"BaseForeColor", DegitReading::Unlit},
                         {"DegitForeColor", DegitReading::Lit}});
    whenDialogOpens([](Dlg100 &dialog) {
        dialog.findChild<QSpinBox *>(QStringLiteral("fillZero"))->setValue(4);
        dialog.reject();
    });
    EXPECT_NE(cell.ShowSetDlg(), 1);
    EXPECT_EQ(cell.ZeroMode(), -1);
    EXPECT_EQ(cell.Shift(), 9);
    EXPECT_EQ(cell.FillZero(), 2);
    EXPECT_EQ(shownText(cell), QStringLiteral("    ")) << "shifted out of sight, and redrawn";
}

TEST(M_DegitDialog, LimitsFollowTheDigitCount)
{
    // The three values are passed by reference and carry the result back; 9 matches none of the
    // zero rules.
    std::int16_t zeroMode = 9, shift = 0, fillZero = 0;
    whenDialogOpens([](Dlg100 &dialog) {
        auto *shiftBox = dialog.findChild<QSpinBox *>(QStringLiteral("shift"));
        auto *fillBox = dialog.findChild<QSpinBox *>(QStringLiteral("fillZero"));
        // For six places the shift may go up to 5, one less than the count, and the fill up to 6.
        EXPECT_EQ(shiftBox->maximum(), 5);
        EXPECT_EQ(fillBox->maximum(), 6);
        shiftBox->setValue(5);
        dialog.accept();
    });
    EXPECT_EQ(Call_dlg100(nullptr, 6, zeroMode, shift, fillZero), 1);
    EXPECT_EQ(shift, 5);
    EXPECT_EQ(zeroMode, 9) << "no rule picked: the incoming one stays";
}

TEST(M_DegitEvents, DoubleClickRaisesDblClick)
{
    M_Degit cell;
    int raised = 0;
    QObject::connect(&cell, &M_Degit::DblClick, [&raised] { ++raised; });
    QMouseEvent press(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The event is sent straight to the cell, so it need not be shown on screen.
    QApplication::sendEvent(&cell, &press);
    EXPECT_EQ(raised, 1);
}

namespace {

} // namespace

// Each step writes all 60 fare cells; one that would show the same is neither
// drawn nor repainted, while any change of what it shows still is.
TEST(M_DegitDrawing, ACellShowingTheSameIsNotRepainted)
{
    TestCell cell;
    cell.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cell));
    PaintCounter counter;
    cell.installEventFilter(&counter);
    // Counts the paint events caused by one change. Qt merges repaint requests and delivers them
    // from the event loop, so the events must be processed before the count is read.
    const auto paintsAfter = [&](const std::function<void()> &change) {
        counter.paints = 0;
        change();
        QApplication::processEvents();
        return counter.paints;
    };

    EXPECT_EQ(paintsAfter([&] { cell.setValue(QVariant::fromValue<std::int16_t>(120)); }), 1);
    const QImage shown = cell.image();
    EXPECT_EQ(paintsAfter([&] { cell.setValue(QVariant::fromValue<std::int16_t>(120)); }), 0);
    EXPECT_EQ(paintsAfter([&] { cell.setValue(120); }), 0) << "the same number as another type shows the same";
    EXPECT_EQ(cell.image(), shown);
    EXPECT_EQ(cell.Value(), QVariant(120)) << "the value is stored all the same";
    EXPECT_EQ(paintsAfter([&] { cell.setValue(QVariant::fromValue<std::int16_t>(130)); }), 1);
    EXPECT_EQ(shownText(cell), QStringLiteral(" 130"));
    EXPECT_EQ(paintsAfter([&] { cell.setDegitForeColor(0x123456); }), 1) << "a new colour redraws the same value";
    // Rule 1 is set first so that the zero is visible and differs from the 130 before it. The rule
    // alone asks for no repaint, so the two calls make one.
    EXPECT_EQ(paintsAfter([&] {
                  cell.setZeroMode(1);
                  cell.setValue(QVariant::fromValue<std::int16_t>(0));
              }),
              1);
    EXPECT_EQ(paintsAfter([&] { cell.setValue(QVariant::fromValue<std::int16_t>(0)); }), 0);
}
