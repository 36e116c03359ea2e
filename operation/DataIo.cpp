#include "operation/DataIo.h"

#include "operation/FareFile.h"
#include "platform/Cp932.h"
#include "platform/NameInFolder.h"
#include "platform/RegularFile.h"
#include "platform/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

FareFileResult failure(SystemError::Code code)
{
    return {FareFileOutcome::Failure, SystemError{code}.description()};
}

// Tells a missing file (no data for the route) from a file that is there
// but cannot be read, or whose folder is missing. Only a regular file is
// opened: a FIFO or a device under the route's name is refused at once.
std::optional<FareFileResult> openFareFile(QFile &file)
{
    const QFileInfo info(file.fileName());
    if (!info.absoluteDir().exists())
        return failure(SystemError::PathNotFound);
    switch (RegularFile::openForReading(file)) {
    case RegularFile::Outcome::Opened:
        return std::nullopt;
    case RegularFile::Outcome::Missing:
        return FareFileResult{FareFileOutcome::NoDataForRoute, FareFileMessages::NoData};
    case RegularFile::Outcome::NotRegular:
        return failure(info.isDir() ? SystemError::FileAccess : SystemError::DeviceUnavailable);
    case RegularFile::Outcome::Refused:
        break;
    }
    // There but not to be read: an access error, not a failed write.
    return failure(SystemError::FileAccess);
}

// Reads the records the table can hold; the rest of a longer file is never
// needed, since filling the table fails at the first row beyond it.
std::optional<QList<FareRecord>> readRecords(FareFileReader &reader, int count)
{
    QList<FareRecord> records;
    const int kept = std::min(count, FareFile::kTableRows);
    records.reserve(kept);
    for (int k = 0; k < kept; ++k)
        records << reader.readRecord();
    if (reader.deviceFailed())
        return std::nullopt;
    return records;
}

} // namespace

FareFileResult LoadFareFile(const QString &folder, const QString &routeFileNumber, std::int16_t startSection,
                            FareTable &table, OperationState &state)
{
    QFile file(NameInFolder::resolve(folder + routeFileNumber + QStringLiteral(".hy3")));
    if (auto refused = openFareFile(file))
        return *refused;
    FareFileReader reader(file);

    const std::int16_t count = reader.readCount();
    if (reader.deviceFailed())
        return failure(SystemError::IoError);
    state.RowCount = count;
    if (count == 0)
        return {FareFileOutcome::EmptyRoute, FareFileMessages::Empty};
    // count - 1 is computed in 16 bits: the lowest count cannot be lowered.
    if (count == std::numeric_limits<std::int16_t>::min())
        return failure(SystemError::Overflow);
    if (count - 1 < startSection)
        return {FareFileOutcome::SectionBeyondData, FareFileMessages::SectionBeyond};

    state.CurrentRow = static_cast<std::int16_t>(startSection - 1);

    const std::optional<QList<FareRecord>> records = readRecords(reader, count);
    file.close();
    if (!records)
        return failure(SystemError::IoError);

    table.ClearFareTable();
    for (int k = 1; k <= records->size(); ++k) {
        const FareRecord &r = (*records)[k - 1];
        table.SetFareRow(k, FareRow{Cp932::decode(r.StopName), r.TicketNumber, r.columns});
    }
    if (count > FareFile::kTableRows)
        return failure(SystemError::IndexOutOfRange);
    return {FareFileOutcome::Loaded, {}};
}
