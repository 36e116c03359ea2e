#include "operation/DataIo.h"

#include "operation/FareFile.h"
#include "platform/Cp932.h"
#include "platform/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>
#include <optional>

namespace {

FareFileResult failure(SystemError::Code code)
{
    return {FareFileOutcome::Failure, SystemError{code}.description()};
}

// Tells a missing file (no data for the route) from a file that is there
// but cannot be read, or whose folder is missing.
std::optional<FareFileResult> checkOpenable(const QString &path)
{
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return failure(SystemError::PathNotFound);
    if (!info.exists())
        return FareFileResult{FareFileOutcome::NoDataForRoute, FareFileMessages::NoData};
    if (info.isDir())
        return failure(SystemError::PermissionDenied);
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly))
        return failure(SystemError::PermissionDenied);
    return std::nullopt;
}

} // namespace

FareFileResult LoadFareFile(const QString &folder, const QString &routeFileNumber, std::int16_t startSection,
                            FareTable &table, OperationState &state)
{
    const QString path = folder + routeFileNumber + QStringLiteral(".hy3");
    if (auto refused = checkOpenable(path))
        return *refused;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(SystemError::PermissionDenied);
    FareFileReader reader(file);
    const std::int16_t count = reader.readCount();
    state.RowCount = count;
    if (count == 0)
        return {FareFileOutcome::EmptyRoute, FareFileMessages::Empty};
    // count - 1 is computed in 16 bits: the lowest count cannot be lowered.
    if (count == std::numeric_limits<std::int16_t>::min())
        return failure(SystemError::Overflow);
    if (count - 1 < startSection)
        return {FareFileOutcome::SectionBeyondData, FareFileMessages::SectionBeyond};

    state.CurrentRow = static_cast<std::int16_t>(startSection - 1);

    QList<FareRecord> records;
    records.reserve(count);
    for (int k = 0; k < count; ++k)
        records << reader.readRecord();
    if (reader.deviceFailed())
        return failure(SystemError::IoError);
    file.close();

    table.ClearFareTable();
    for (int k = 1; k <= count; ++k) {
        const FareRecord &r = records[k - 1];
        if (table.SetFareCell(k, FareTable::StopNameCode, Cp932::decode(r.name)) != FareTable::CellResult::Ok)
            return failure(SystemError::IndexOutOfRange);
        table.SetFareCell(k, FareTable::TicketNumberCode, r.ticketNumber);
        for (int c = 3; c <= FareTable::LastCode; ++c)
            table.SetFareCell(k, c, r.columns[c - 3]);
    }
    return {FareFileOutcome::Loaded, {}};
}
