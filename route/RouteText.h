#pragma once

#include "route/RouteDocument.h"

#include <QList>
#include <QString>
#include <QStringList>

// The route as the editor's cells show it and take it, one text a cell, and
// blocks of cells as a spreadsheet copies them (tab between cells, a line
// break between rows).
namespace RouteText {

// The columns of the stop list: 停留所名, よみ, 整理券番号, 区界, 着, 発.
enum class StopField { Name, Reading, Ticket, Zone, Arrival, Departure };
constexpr int StopFields = 6;
QString fieldTitle(StopField field);

// The text of a cell; an automatic ticket number shows the number it gets.
QString stopText(const RouteDocument &doc, int row, StopField field);
// Sets a cell from its text; false with the reason, and the stop unchanged,
// when the text is not what the cell takes. An empty ticket number is
// automatic, an empty time none.
bool setStopText(RouteStop &stop, StopField field, const QString &text, QString &error);

// "H:MM" or "H:MM:SS", hours 0 to 47; "HH:MM" as the timetable file has it.
std::optional<std::int32_t> parseTime(const QString &text);
QString timeText(std::int32_t seconds);

// A fare as a chart cell takes it: a whole number from -1 to 32767.
std::optional<std::int16_t> parseFare(const QString &text);

// Sets chart cell (a, b) (1-based) from its text; an empty cell is 0. False
// with the reason, and the chart unchanged, when the text is not a fare.
bool setZoneFareText(RouteDocument &doc, int a, int b, const QString &text, QString &error);

QList<QStringList> parseBlock(const QString &text);
QString blockText(const QList<QStringList> &cells);

// Pastes a block into the stop list from (row, field) on, adding stops
// below as needed (at most MaxStops). Empty on success, else the first
// cell refused ("行 3 の 区界: …") and the document unchanged.
QString pasteStops(RouteDocument &doc, int row, int field, const QString &text);
// Pastes a block into the chart from zone cell (a, b) on (1-based), adding
// zones as needed; cells below the diagonal fill their mirror cell, an
// empty cell is left as it was.
QString pasteTriangle(RouteDocument &doc, int a, int b, const QString &text);

} // namespace RouteText
