/*
 * Sets a route from the entered text and shows its stops row by row on the board, the strip, the
 * ticket preview and the LCD board. A reset finishes or undoes interrupted saves, loads the fare
 * file and its companions, runs the lamp test and shows the current row; a step moves CurrentRow
 * and shows the new one. Both end in showRow, whose order matters because later parts overwrite or
 * depend on earlier ones. CurrentRow counts from 0 and table rows from 1, so callers pass
 * CurrentRow + 1.
 */
#include "operation/OperationDriver.h"

#include "platform/SafeFileGroup.h"

#include "operation/DataIo.h"
#include "board/LcdLayout.h"
#include "platform/DataFolders.h"
#include "platform/SystemError.h"
#include "settings/OptionValues.h"
#include "sound/ReadingsFile.h"

#include <QDir>

#include <algorithm>
#include <limits>

namespace {

constexpr int kMaxSection = 300;

const QString kSeparator = QStringLiteral("/");

// The stepping sounds for the data column's values 1 to 3.
constexpr Option kStepSoundOfValue[] = {Option::StepSound1, Option::StepSound2, Option::StepSound3};

std::int16_t saturated(int value)
{
    return static_cast<std::int16_t>(std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(),
                                                     std::numeric_limits<std::int16_t>::max()));
}

} // namespace

std::optional<std::int16_t> lateNightFare(std::int16_t value)
{
    if (value == -1)
        return value;
    const int doubled = 2 * value;
    // The product is held in an int, so 2 * 20000 = 40000 is exact; saturated turns it into 32767,
    // and the difference shows that it does not fit. 16383 gives 32766 and passes.
    if (doubled != saturated(doubled))
        return std::nullopt;
    return static_cast<std::int16_t>(doubled);
}

std::int32_t routeNumberValue(const QString &routeNumber)
{
    std::int64_t value = 0;
    for (const QChar c : routeNumber.trimmed()) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // Capping after each digit keeps the value at 2147483647 or below, so the next value * 10
        // + 9 cannot overflow 64 bits, however long the text is.
        value = std::min<std::int64_t>(value * 10 + (c.unicode() - '0'), std::numeric_limits<std::int32_t>::max());
    }
    return static_cast<std::int32_t>(value);
}

std::int16_t limitedStartSection(const QString &sectionText)
{
    // At most three digits are entered; anything else reads as 0 like an empty field.
    const int section = sectionText.toInt();
    return static_cast<std::int16_t>(std::clamp(section, 1, kMaxSection));
}

QString folderWithSeparator(const QString &folder)
{
    // An empty folder has to stay empty: with a separator added, the current folder would become
    // the root.
    if (folder.isEmpty() || folder.endsWith(kSeparator))
        return folder;
    return folder + kSeparator;
}

OperationDriver::OperationDriver(OperationHost &host, OperationState &state, FareTable &table,
                                 const OptionValues &options)
    : m_host(host), m_state(state), m_table(table), m_options(options), m_keypad(state)
{
}

void OperationDriver::keypadKey(int index)
{
    m_host.playSound(m_options.text(Option::ResetSound), QStringLiteral("S1"), 0, 0);
    m_keypad.press(index);
}

void OperationDriver::routeListClicked()
{
    m_host.playSound(m_options.text(Option::ResetSound), QStringLiteral("S1"), 0, 0);
}

void OperationDriver::sectionListClicked()
{
    m_host.playSound(m_options.text(Option::RouteSetSound), QStringLiteral("S1"), 0, 0);
}

QString OperationDriver::folderOption(Option folder, bool demoWhenEmpty) const
{
    QString chosen = m_options.text(folder);
    if (chosen.isEmpty() && demoWhenEmpty)
        chosen = DataFolders::dataFolder(QStringLiteral("routes"));
    return folderWithSeparator(chosen);
}

bool currentFolderHoldsFareFiles()
{
    return !QDir::current().entryList({QStringLiteral("*.hy3")}, QDir::Files).isEmpty();
}

OperationDriver::Folders OperationDriver::dataFolders() const
{
    // An empty folder means the current one. Only when both are empty and
    // the current one holds no fare files (an installed program started from
    // anywhere) do the bundled demo routes serve, with their announcement
    // files beside them; a user who chose a fare folder gets the bare
    // announcement file name.
    const bool bothEmpty = m_options.text(Option::FareFolder).isEmpty() && m_options.text(Option::TapeFolder).isEmpty();
    const bool demoWhenEmpty = bothEmpty && !currentFolderHoldsFareFiles();
    return {folderOption(Option::FareFolder, demoWhenEmpty), folderOption(Option::TapeFolder, demoWhenEmpty)};
}

bool OperationDriver::reset(const RouteEntryText &entry)
{
    const auto [fareFolder, tapeFolder] = dataFolders();
    m_host.playSound(m_options.text(Option::RouteSetSound), QStringLiteral("S1"), 0, 0);

    m_state.RouteNumber = entry.route;
    m_state.StartSection = limitedStartSection(entry.section);
    const QString fileNumber = routeFileNumber(m_state.RouteNumber);

    recoverCutShortSaves({fareFolder, tapeFolder});
    // From here on every failure ends the reset with a message.
    m_host.loadTape(tapeFolder, fileNumber);
    m_host.loadReadings(ReadingsFile::folderFor(tapeFolder, fareFolder));
    const FareFileResult loaded = LoadFareFile(fareFolder, fileNumber, m_state.StartSection, m_table, m_state);
    if (loaded.outcome != FareFileOutcome::Loaded) {
        m_host.showResetMessage(loaded.message);
        return false;
    }

    // The companions are checked stop by stop against the rows now in m_table, so they can only be
    // loaded after the fare file. When that file fails to load, the companions of the route set
    // before stay in place.
    RouteCompanions::Loaded companions = RouteCompanions::load(fareFolder, fileNumber, m_table, m_state.RowCount);
    m_companions = std::move(companions.companions);

    m_host.setChimei(QStringLiteral("系統設定"));
    for (int i = 1; i <= CellCount; ++i)
        m_host.resetFareCell(i, true);
    LcdStop routeSetting;
    routeSetting.shown = LcdStop::Shown::RouteSetting;
    routeSetting.route = m_state.RouteNumber;
    routeSetting.name = QStringLiteral("系統設定");
    m_host.showLcdStop(routeSetting);
    // Let the lit board and the strip paint, then hold them without handling input.
    m_host.processPendingEvents();
    m_host.sleepMs(LampTestMs);
    // writeFares starts at StartSection and leaves lower cells alone, so they get their 0 here:
    // with start section 4, cells 1 to 3 keep it unless an information number is put there.
    for (int i = 1; i <= CellCount; ++i)
        m_host.setFareCell(i, 0);

    m_host.setSteppingEnabled();
    // Has to be set before showRow, because the ticket preview inside it may print this date.
    m_state.RouteSetDate = routeSetDate();
    // Only this display uses Fail: a late-night fare of 20000 ends the reset with the overflow
    // message, while a later step or DispData would show it as 32767.
    if (!showRow(static_cast<std::int16_t>(m_state.CurrentRow + 1), OverflowRule::Fail)) {
        m_host.showResetMessage(SystemError{SystemError::Overflow}.description());
        return false;
    }
    // A companion left out is told once the route shows: it is set without it.
    if (!companions.refusals.isEmpty())
        m_host.showResetMessage(companions.refusals.join(QStringLiteral("\r\n")));
    return true;
}

namespace {

QString recoveryHeadline(SafeFileGroup::Recovery::Outcome outcome)
{
    switch (outcome) {
    case SafeFileGroup::Recovery::Outcome::NothingToDo: break;
    case SafeFileGroup::Recovery::Outcome::Finished:
        return QStringLiteral("途中で終わっていたファイルの保存を最後まで行いました。");
    case SafeFileGroup::Recovery::Outcome::Undone:
        return QStringLiteral("途中で終わっていたファイルの保存を取り消し、元のファイルに戻しました。");
    case SafeFileGroup::Recovery::Outcome::Failed:
        return QStringLiteral("途中で終わっていたファイルの保存を、完了も取り消しもできませんでした。"
                              "ファイルはすべてそのまま残してあります。");
    }
    return {};
}

} // namespace

// A save of the route's folders that was cut short (an import killed part
// way, a disk that failed while its files were renamed) is finished or
// undone before any of the route's files is read, and the driver is told
// what was done; the reset then goes on with whole files.
void OperationDriver::recoverCutShortSaves(const QStringList &folders)
{
    // The fare and announcement folders may be the same one; this list keeps it from being
    // recovered and reported twice. Folders are compared as text, so two spellings of one folder
    // count as two.
    QStringList done;
    for (const QString &folder : folders) {
        if (done.contains(folder))
            continue;
        done << folder;
        const SafeFileGroup::Recovery recovery = SafeFileGroup::recover(folder.isEmpty() ? QStringLiteral(".") : folder);
        // leftovers of a save that changed nothing are tidied without a word
        if (const QString headline = recoveryHeadline(recovery.outcome); !headline.isEmpty())
            m_host.showResetMessage(headline + u'\n' + recovery.messages.join(u'\n'));
    }
}

QString OperationDriver::routeSetDate() const
{
    if (m_options.isChosen(Option::TicketDateEachDrawing) || m_options.isChosen(Option::TicketDateOfRouteSet))
        return todayText();
    return m_options.text(Option::TicketFixedDate);
}

QString OperationDriver::todayText() const
{
    return m_host.today().toString(QStringLiteral("MM-dd-yyyy"));
}

void OperationDriver::step(int index)
{
    if (index == 0) {
        if (m_state.CurrentRow <= 0)
            return;
        --m_state.CurrentRow;
    } else if (index == 1) {
        // The table's capacity bounds the step too: RowCount is that of the
        // last file opened, which need not be the table shown.
        if (m_state.CurrentRow == m_state.RowCount - 1 || m_state.CurrentRow >= LastRowIndex)
            return;
        ++m_state.CurrentRow;
    } else {
        return;
    }
    // CurrentRow has moved already, so the sound is chosen from the row being entered, not the one
    // left.
    if (const auto file = steppingSound())
        m_host.playSound(*file, QStringLiteral("S2"),
                         static_cast<std::int16_t>(m_options.choice(Option::StepSoundSync)), 0);
    DispData(static_cast<std::int16_t>(m_state.CurrentRow + 1));
}

std::optional<QString> OperationDriver::steppingSound() const
{
    if (m_options.isChosen(Option::StepSoundFixed))
        return m_options.text(Option::StepSound);
    const int column = m_options.listIndex(Option::StepSoundColumn) + 1;
    const std::int16_t value = m_table(m_state.CurrentRow + 1).Column(column);
    // A 2 in the chosen column picks entry 1 of the array, StepSound2. A value outside 1 to 3
    // makes the step silent, but the row is still shown.
    if (value >= 1 && value <= 3)
        return m_options.text(kStepSoundOfValue[value - 1]);
    return std::nullopt;
}

void OperationDriver::DispData(std::int16_t row)
{
    showRow(row, OverflowRule::Saturate);
}

bool OperationDriver::showRow(std::int16_t row, OverflowRule rule)
{
    if (!writeFares(m_table(row), rule))
        return false;
    // Comes after the fares because an information number may be assigned to a fare's cell and has
    // to replace it.
    writeInformationNumbers(row, m_table(row));
    DrawSeiriPrev(row);

    // The events handled next may contain another step, which runs showRow again and raises the
    // counter. If this display took 7 and the nested one 8, then 7 no longer matches on return,
    // and the outer display leaves the strip and the LCD board as the nested one set them.
    const std::uint64_t mine = ++m_displaySerial;
    m_host.processPendingEvents();
    // A display that ran inside those events has shown its own row and name.
    if (mine == m_displaySerial) {
        m_host.setChimei(m_table(row).StopName); // read anew: the preview may change it
        m_host.showLcdStop(lcdStopOf(row));
    }
    return true;
}

LcdStop OperationDriver::lcdStopOf(std::int16_t row) const
{
    LcdStop stop;
    stop.shown = LcdStop::Shown::Stop;
    stop.route = m_state.RouteNumber;
    // RowCount is 0 until a fare file is opened and may belong to another file than the table
    // shown, so it is bounded to give a valid row for the destination.
    const int rows = std::clamp<int>(m_state.RowCount, 1, FareTable::RowCapacity);
    stop.destination = m_table(rows).StopName;
    stop.name = m_table(row).StopName;
    stop.terminal = row >= rows;
    const StopTranslations::Names names = m_companions.names().of(stop.name);
    stop.languages = LcdLayout::languageLines(names.english, names.simplifiedChinese, names.traditionalChinese,
                                              names.korean);
    const bool lateNight = m_host.lateNightFare();
    const auto shown = [&](std::int16_t fare) {
        return lateNight ? lateNightFare(fare).value_or(saturated(2 * fare)) : fare;
    };
    const int tickets = m_companions.ticketCount();
    for (int ticket = 1; ticket <= tickets; ++ticket) {
        // Like the cells, tickets below the start section keep the reset's 0.
        const bool written = ticket >= m_state.StartSection;
        stop.cash << (written ? shown(m_companions.cashFare(m_table, row, ticket)) : std::int16_t(0));
        // Without IC fares the list stays empty. With them it grows in step with the cash list, so
        // entry ticket - 1 means the same ticket in both; tickets above 60 get the 0 that icFare
        // returns.
        if (m_companions.hasIcFares())
            stop.ic << (written ? shown(m_companions.icFare(row, ticket)) : std::int16_t(0));
    }
    return stop;
}

void OperationDriver::DrawSeiriPrev(std::int16_t row)
{
    SeirikenDrawCall call;
    // Today is asked for anew at each drawing, so a ticket drawn after midnight carries the new
    // day, while RouteSetDate keeps the day of the reset.
    if (m_options.isChosen(Option::TicketDateEachDrawing))
        call.date = todayText();
    else if (m_options.isChosen(Option::TicketDateOfRouteSet))
        call.date = m_state.RouteSetDate;
    else
        call.date = m_options.text(Option::TicketFixedDate);
    m_host.clearSeiriPrev();
    if (m_options.check(Option::UseSeiriPrev) == 0)
        return;
    call.plugin = m_options.text(Option::SeiriPlugin);
    call.stopName = m_table(row).StopName;
    call.time = m_host.currentTime().toString(QStringLiteral("HH:mm:ss"));
    call.route = routeNumberValue(m_state.RouteNumber);
    call.ticket = m_table(row).TicketNumber;
    call.row = row;
    m_host.drawSeiriken(call);
    // The name as the plug-in left it becomes the row's name from here on: the strip, the
    // translation lookup in lcdStopOf and the next drawing of this row all start from it.
    m_table.SetFareCell(row, FareTable::StopNameCode, call.stopName);
}

bool OperationDriver::writeFares(const FareRow &data, OverflowRule rule)
{
    const bool lateNight = m_host.lateNightFare();
    // The lower bound of 1 covers a StartSection of 0, its value before the first reset. A start
    // section above 60 writes no fare at all.
    for (int i = std::max<int>(m_state.StartSection, 1); i <= CellCount; ++i) {
        std::int16_t value = data.Column(i);
        if (lateNight) {
            const auto doubled = lateNightFare(value);
            // Fail returns at the first fare that does not fit, when the cells before it have
            // already been written.
            if (!doubled && rule == OverflowRule::Fail)
                return false;
            value = doubled.value_or(saturated(2 * value));
        }
        m_host.setFareCell(i, QVariant::fromValue(value)); // the fare stays a 16-bit number
    }
    return true;
}

// The numbers are written in a fixed order, so when two options choose the same cell the later one
// stays. Row 5 shows as 5, or as 4 when counting from zero; the route number goes in as text and
// keeps its leading zeros.
void OperationDriver::writeInformationNumbers(std::int16_t row, const FareRow &data)
{
    const auto checked = [this](Option option) { return m_options.check(option) != 0; };
    if (checked(Option::InfoStopOrder))
        writeInformationCell(Option::InfoStopOrderCell,
                             checked(Option::InfoStopOrderFromZero) ? row - 1 : static_cast<int>(row));
    if (checked(Option::InfoTicketNumber))
        writeInformationCell(Option::InfoTicketNumberCell, static_cast<int>(data.TicketNumber));
    if (checked(Option::InfoRouteNumber))
        writeInformationCell(Option::InfoRouteNumberCell, m_state.RouteNumber);
    if (checked(Option::InfoDataColumn))
        writeInformationCell(Option::InfoDataColumnCell,
                             static_cast<int>(data.Column(m_options.listIndex(Option::InfoDataColumnNumber) + 1)));
}

void OperationDriver::writeInformationCell(Option cellList, const QVariant &value)
{
    const int cell = m_options.listIndex(cellList) + 1;
    if (cell >= 1 && cell <= CellCount)
        m_host.setFareCell(cell, value);
}

void OperationDriver::setDisplayCleared(bool cleared)
{
    if (cleared) {
        m_host.setChimei(QString());
        for (int i = 1; i <= CellCount; ++i)
            m_host.resetFareCell(i, false);
        m_host.stopClock();
        m_host.blankClockCells();
        m_host.showLcdStop(LcdStop{});
        m_host.setLockedForDisplayClear(true);
        return;
    }
    m_host.setLockedForDisplayClear(false);
    m_host.startClockIfShown();
    // Nothing shown was saved when the board was blanked; the display is built again from
    // CurrentRow, which clearing leaves unchanged, so the late-night setting of this moment
    // applies.
    DispData(static_cast<std::int16_t>(m_state.CurrentRow + 1));
}
