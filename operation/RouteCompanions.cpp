/*
 * Loads the files that may accompany a route's fare file: IC fares, fares of further tickets and
 * stop names in other languages. A fare companion is kept only when checkCompanion finds the same
 * stops in the same order as in the table, so that its rows can be read beside the table's. A
 * missing fare companion is passed over silently and a refused one adds a message, but neither
 * ends the load. cashFare and icFare then answer from the table and the kept rows.
 */
#include "operation/RouteCompanions.h"

#include "operation/FareFile.h"
#include "platform/Cp932.h"
#include "platform/NameInFolder.h"
#include "platform/RegularFile.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

// Three results are told apart: neither member set means there is no such file, a refusal means it
// exists but cannot be used, and rows means it passed the check.
struct CompanionFile
{
    std::optional<std::vector<std::array<std::int16_t, FareRow::ColumnCount>>> rows;
    QString refusal;
};

QString refused(const QString &file, const QString &reason)
{
    return QStringLiteral("%1 は使えません：%2").arg(file, reason);
}

// A fare file of the same stops as the route's own, or why it is not.
CompanionFile readCompanion(const QString &path, const QString &ownName, const FareTable &table, int rows)
{
    const QString name = QFileInfo(path).fileName();
    if (RegularFile::check(path) == RegularFile::Outcome::Missing)
        return {};
    const RegularFile::WholeFile file = RegularFile::readWhole(path, RouteCompanions::MaxFareFileBytes);
    if (file.outcome == RegularFile::WholeFile::Outcome::TooLarge)
        return {std::nullopt, refused(name, QStringLiteral("4 MB を超えています"))};
    if (file.outcome != RegularFile::WholeFile::Outcome::Read)
        return {std::nullopt, refused(name, QStringLiteral("読み込めません（通常のファイルでない）"))};
    RouteCompanions::CompanionRows checked = RouteCompanions::checkCompanion(file.bytes, ownName, table, rows);
    if (!checked.refusal.isEmpty())
        return {std::nullopt, refused(name, checked.refusal)};
    return {std::move(checked.rows), QString()};
}

// Searches downwards and turns the column into a ticket number: with firstTicket 61, a fare in
// column 5 is ticket 65. Any value but 0 counts, -1 included.
int highestTicketWithFare(const std::array<std::int16_t, FareRow::ColumnCount> &columns, int firstTicket, int tickets)
{
    for (int i = tickets; i >= 1; --i)
        if (columns[std::size_t(i - 1)] != 0)
            return firstTicket + i - 1;
    return 0;
}

} // namespace

RouteCompanions::CompanionRows RouteCompanions::checkCompanion(const QByteArray &bytes, const QString &ownName,
                                                               const FareTable &table, int rows)
{
    FareFileReader reader(bytes);
    const int count = reader.readCount();
    if (count != rows)
        return {{}, QStringLiteral("停留所の数が %1 と違います（%2 と %3）").arg(ownName).arg(count).arg(rows)};
    CompanionRows checked;
    checked.rows.reserve(std::size_t(rows));
    for (int k = 1; k <= rows; ++k) {
        const FareRecord record = reader.readRecord();
        // Tested before the name is used, so a file that ends early is refused as cut short and
        // not for a wrong name.
        if (!reader.complete())
            return {{}, QStringLiteral("%1 番目の停留所で途切れています").arg(k)};
        const QString stopName = Cp932::decode(record.StopName);
        // The ticket preview may later change names in the table, so this comparison belongs
        // before the route's first display.
        if (stopName != table(k).StopName)
            return {{}, QStringLiteral("%1 番目の停留所名が %2 と違います（%3 と %4）")
                            .arg(k).arg(ownName, stopName, table(k).StopName)};
        checked.rows.push_back(record.columns);
    }
    return checked;
}

RouteCompanions::Loaded RouteCompanions::load(const QString &fareFolder, const QString &routeFileNumber,
                                              const FareTable &table, int rows)
{
    Loaded loaded;
    RouteCompanions &companions = loaded.companions;
    rows = std::clamp(rows, 0, FareTable::RowCapacity);
    const QString ownName = routeFileNumber + QStringLiteral(".hy3");
    const auto companion = [&](const QString &suffix) {
        CompanionFile read = readCompanion(NameInFolder::resolve(fareFolder + routeFileNumber + suffix), ownName,
                                           table, rows);
        if (!read.refusal.isEmpty())
            loaded.refusals << read.refusal;
        // Missing and refused files both become an empty vector, which the size tests in cashFare
        // and icFare answer with 0.
        return read.rows.value_or(std::vector<Columns>{});
    };
    companions.m_ic = companion(QStringLiteral("ic.hy3"));
    companions.m_extra = companion(QStringLiteral("x.hy3"));

    StopTranslations::Result names = StopTranslations::read(StopTranslations::fileName(fareFolder));
    if (names.outcome == StopTranslations::Outcome::Refused)
        loaded.refusals << refused(QStringLiteral("names.csv"), names.reason);
    companions.m_names = std::move(names.names);

    // The count is the highest ticket met in any row, whether issued there or only carrying a
    // fare: a TicketNumber of 12, a last cash fare in column 10 and a further fare for ticket 63
    // give 63.
    int tickets = 0;
    for (int k = 1; k <= rows; ++k) {
        tickets = std::max<int>(tickets, std::clamp<int>(table(k).TicketNumber, 0, MaxTickets));
        tickets = std::max(tickets, highestTicketWithFare(table(k).columns, 1, BoardTickets));
        if (companions.hasIcFares())
            tickets = std::max(tickets, highestTicketWithFare(companions.m_ic[std::size_t(k - 1)], 1, BoardTickets));
        // A companion that was kept has exactly as many rows as this loop visits, so k - 1 is a
        // valid index.
        if (!companions.m_extra.empty())
            tickets = std::max(tickets, highestTicketWithFare(companions.m_extra[std::size_t(k - 1)], BoardTickets + 1,
                                                              MaxTickets - BoardTickets));
    }
    companions.m_tickets = tickets;
    return loaded;
}

std::int16_t RouteCompanions::cashFare(const FareTable &table, int row, int ticket) const
{
    if (ticket >= 1 && ticket <= BoardTickets)
        return table(row).Column(ticket);
    // Further tickets start at column 0 of their own file: row 3, ticket 65 reads m_extra[2][4].
    if (ticket > BoardTickets && ticket <= MaxTickets && row >= 1 && std::size_t(row) <= m_extra.size())
        return m_extra[std::size_t(row - 1)][std::size_t(ticket - BoardTickets - 1)];
    return 0;
}

std::int16_t RouteCompanions::icFare(int row, int ticket) const
{
    // IC fares are those of the route's own 60 tickets.
    if (ticket >= 1 && ticket <= BoardTickets && row >= 1 && std::size_t(row) <= m_ic.size())
        return m_ic[std::size_t(row - 1)][std::size_t(ticket - 1)];
    return 0;
}
