#pragma once

#include "operation/FareTable.h"
#include "operation/OperationState.h"

#include <QString>

enum class FareFileOutcome {
    Loaded,
    NoDataForRoute,      // no file of that name
    EmptyRoute,          // its record count is 0
    SectionBeyondData,   // the start section is not below the record count
    Failure,             // anything else, with the platform's description
};

struct FareFileResult
{
    FareFileOutcome outcome = FareFileOutcome::Loaded;
    QString message; // what the reset shows; empty when loaded
};

namespace FareFileMessages {
const QString NoData = QStringLiteral("指定した系統のデータがありません...");
const QString Empty = QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...");
const QString SectionBeyond = QStringLiteral("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.");
} // namespace FareFileMessages

// Reads folder + routeFileNumber + ".hy3" into the table. The folder already
// ends in the separator unless it is empty. Sets RowCount as soon as the count
// is read and CurrentRow once the checks pass; the old table survives every
// refusal before the records are read.
FareFileResult LoadFareFile(const QString &folder, const QString &routeFileNumber, std::int16_t startSection,
                            FareTable &table = fareTable(), OperationState &state = operationState());
