/*
 * Applies edits to a RouteHistory and checks that undo and redo give back equal documents. The
 * first test runs each kind of edit in a history of its own, starting from the same opened route.
 * The second follows one history through several steps, to see when a step is recorded and when
 * the redo steps are dropped.
 */
#include "tests/QtPrinters.h"

#include "route/RouteFiles.h"
#include "route/RouteHistory.h"
#include "route/RouteText.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using RouteText::StopField;

// The edit changes the document it is handed in place; the name doubles as the label of the undo
// step.
struct EditCase
{
    const char *name;
    std::function<void(RouteDocument &)> edit;
};

// Every kind of edit the editor makes, each undone and redone on a real
// route (the demo's 12, with readings and times).
TEST(RouteHistoryTest, UndoOfEveryEditGivesBackTheDocumentExactly)
{
    RouteFiles::Opened opened = RouteFiles::open(QStringLiteral(LUMICA_ASSET_DIR "/routes/12.hy3"));
    ASSERT_EQ(opened.error, QString());
    // Gives the overrideCleared case something to remove; otherwise that edit would change
    // nothing.
    opened.doc.stops[6].overrides.insert(2, 480);
    // Builds an edit that types text into one cell. The closure copies its arguments, as it runs
    // after this call has returned; the text pointer stays valid because the callers pass
    // literals.
    const auto field = [](int row, StopField f, const char *text) {
        return [=](RouteDocument &doc) {
            QString error;
            ASSERT_TRUE(RouteText::setStopText(doc.stops[row], f, QString::fromUtf8(text), error)) << error.toStdString();
        };
    };
    const EditCase cases[] = {
        {"name", field(2, StopField::Name, "新しい名前")},
        {"reading", field(2, StopField::Reading, "あたらしい")},
        {"typedTicket", field(3, StopField::Ticket, "9")},
        {"automaticTicket", field(3, StopField::Ticket, "")},
        {"zone", field(4, StopField::Zone, "1")},
        {"arrival", field(1, StopField::Arrival, "6:59")},
        {"departureCleared", field(0, StopField::Departure, "")},
        {"zoneFare", [](RouteDocument &doc) { doc.setZoneFare(1, 2, 990); }},
        {"zonesAdded", [](RouteDocument &doc) { doc.setZoneCount(doc.zoneCount() + 2); }},
        {"zonesRemoved", [](RouteDocument &doc) { doc.setZoneCount(1); }},
        {"overrideSet", [](RouteDocument &doc) { doc.stops[5].overrides.insert(1, 1234); }},
        {"overrideCleared", [](RouteDocument &doc) { doc.stops[6].overrides.remove(2); }},
        {"stopInserted", [](RouteDocument &doc) { doc.insertStop(3); }},
        {"stopRemoved", [](RouteDocument &doc) { doc.removeStop(0); }},
        {"stopMoved", [](RouteDocument &doc) { doc.moveStop(1, 4); }},
        {"stopsPasted",
         [](RouteDocument &doc) {
             // The block starts on the last stop, so its first line overwrites that stop and its
             // second adds a new one.
             ASSERT_EQ(RouteText::pasteStops(doc, static_cast<int>(doc.stops.size()) - 1, 0,
                                             QStringLiteral("甲\tこう\t\t2\n乙\tおつ\t\t3\n")),
                       QString());
         }},
        {"trianglePasted",
         [](RouteDocument &doc) { ASSERT_EQ(RouteText::pasteTriangle(doc, 1, 1, QStringLiteral("1\t2\n\t3\n")), QString()); }},
    };
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.name);
        RouteHistory history(opened.doc);
        EXPECT_TRUE(history.apply(QString::fromLatin1(c.name), c.edit));
        const RouteDocument edited = history.document();
        // An edit without effect would make the undo checks below pass for nothing.
        ASSERT_NE(edited, opened.doc) << "the edit changes something";
        EXPECT_FALSE(history.isClean());
        history.undo();
        EXPECT_EQ(history.document(), opened.doc);
        // The records are compared as well, so the fares worked out from zones and overrides must
        // also come back.
        EXPECT_EQ(history.document().records(), opened.doc.records());
        EXPECT_TRUE(history.isClean());
        history.redo();
        EXPECT_EQ(history.document(), edited);
    }
}

TEST(RouteHistoryTest, EditsThatChangeNothingLeaveNoStepAndANewEditEndsRedo)
{
    RouteHistory history;
    EXPECT_FALSE(history.apply(QStringLiteral("nothing"), [](RouteDocument &) {}));
    EXPECT_FALSE(history.canUndo());
    history.apply(QStringLiteral("a"), [](RouteDocument &doc) { doc.insertStop(0); });
    history.apply(QStringLiteral("b"), [](RouteDocument &doc) { doc.insertStop(0); });
    history.undo();
    EXPECT_TRUE(history.canRedo());
    EXPECT_EQ(history.redoLabel(), QStringLiteral("b"));
    // After the undo, b waits to be redone. This edit takes its place, leaving a and c as the
    // steps, so two undos reach the empty document.
    history.apply(QStringLiteral("c"), [](RouteDocument &doc) { doc.setZoneCount(2); });
    EXPECT_FALSE(history.canRedo());
    history.undo();
    history.undo();
    EXPECT_EQ(history.document(), RouteDocument());
    EXPECT_FALSE(history.canUndo());
}

} // namespace
