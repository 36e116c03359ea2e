#pragma once

#include "operation/FareTable.h"
#include "operation/KeypadEntry.h"
#include "operation/OperationHost.h"
#include "operation/OperationState.h"
#include "operation/RouteCompanions.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class OptionValues;
enum class Option : std::uint8_t;

// What a reset reads from the entry frame in front: the route digits and the
// section digits, as text.
struct RouteEntryText
{
    QString route;
    QString section;
};

// The operation logic behind the panel: keypad and lists, the reset that sets
// a route, the steps from stop to stop, DispData and the display clear. It
// holds no widgets; all it does to the outside goes through OperationHost.
class OperationDriver
{
public:
    static constexpr int CellCount = 60;
    static constexpr int LampTestMs = 3000;
    static constexpr int LastRowIndex = FareTable::RowCapacity - 1; // CurrentRow of row 301

    OperationDriver(OperationHost &host, OperationState &state, FareTable &table, const OptionValues &options);

    // Route entry.
    void keypadKey(int index);
    const KeypadEntry &keypad() const { return m_keypad; }
    void routeListClicked();
    void sectionListClicked();

    // The reset of the route, in the order the driver expects: sound, entry,
    // announcements, fare file, lamp test, zeros, first stop. True when the
    // route was set (the first stop is shown).
    bool reset(const RouteEntryText &entry);

    // The fare folder and the announcement folder as a reset reads them now,
    // each ending in its separator unless empty.
    QString fareFolder() const { return dataFolders().fare; }
    QString announcementFolder() const { return dataFolders().tape; }

    // Command2(index): 0 one stop back, 1 one stop forward.
    void step(int index);

    // Shows a row (1..301) on the board. A late-night fare that does not fit
    // in 16 bits shows as the nearest 16-bit value.
    void DispData(std::int16_t row);

    // The preview step of DispData: the date text by the options, the box
    // cleared in every case, the ticket drawn only when the preview is on,
    // and the stop name as the plug-in left it kept in the row.
    void DrawSeiriPrev(std::int16_t row);

    // Check1: blank the board and lock the panel, or restore the current stop.
    void setDisplayCleared(bool cleared);

    // The IC fares, further tickets and names in other languages of the
    // route set last.
    const RouteCompanions &companions() const { return m_companions; }
    // What the colour LCD board shows for a row: its fares for every ticket
    // the route issues, doubled late at night like the cells'.
    LcdStop lcdStopOf(std::int16_t row) const;

private:
    enum class OverflowRule { Saturate, Fail };

    bool showRow(std::int16_t row, OverflowRule rule);
    bool writeFares(const FareRow &data, OverflowRule rule);
    void writeInformationNumbers(std::int16_t row, const FareRow &data);
    void writeInformationCell(Option cellList, const QVariant &value);
    std::optional<QString> steppingSound() const;
    void recoverCutShortSaves(const QStringList &folders);
    QString routeSetDate() const;
    // Today as the ticket prints it: MM-dd-yyyy.
    QString todayText() const;
    QString folderOption(Option folder, bool demoWhenEmpty) const;
    struct Folders
    {
        QString fare;
        QString tape;
    };
    Folders dataFolders() const;

    OperationHost &m_host;
    OperationState &m_state;
    FareTable &m_table;
    const OptionValues &m_options;
    KeypadEntry m_keypad;
    RouteCompanions m_companions;
    // Counts displays, so that a display nested in another's pending events
    // leaves the strip with its own name, the name of the fares on the board.
    std::uint64_t m_displaySerial = 0;
};

// The late-night fare of a value: doubled, except -1 (no fare), which stays;
// nothing when the doubled value does not fit in 16 bits.
std::optional<std::int16_t> lateNightFare(std::int16_t value);

// The route number as the ticket plug-in takes it: the leading digits of the
// entered text ("012" is 12), 0 when there are none, at most the 32-bit limit.
std::int32_t routeNumberValue(const QString &routeNumber);

// StartSection from the entered section text: empty or 0 is 1, above 300 is 300.
std::int16_t limitedStartSection(const QString &sectionText);

// A data folder with the path separator appended, unless empty or already there.
QString folderWithSeparator(const QString &folder);

// True when the current folder holds at least one fare file (*.hy3).
bool currentFolderHoldsFareFiles();
