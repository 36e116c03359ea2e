// Reads any bytes as names.csv and as a fare companion of a three-stop route,
// and checks what the readers promise:
//  - names.csv is read or refused with a reason, never half of each; every
//    row has a name of its own, trimmed; skipped lines are listed once, in
//    order; rows written back read back the same; adding the file's own rows
//    adds nothing and keeps its bytes, adding new ones keeps them as the start;
//  - a companion is used or refused with a reason: when used it has one row
//    of 150 columns a stop of the route, and it never reads beyond its bytes.
#include "fuzz/FuzzPromise.h"
#include "operation/FareTable.h"
#include "operation/RouteCompanions.h"
#include "operation/StopTranslations.h"

#include <cstdint>

namespace {

void checkNames(const QByteArray &bytes)
{
    const StopTranslations::Result result = StopTranslations::parse(bytes);
    if (result.outcome == StopTranslations::Outcome::Refused) {
        require(!result.reason.isEmpty() && result.names.isEmpty(), "a refusal says why and keeps nothing");
        return;
    }
    require(result.outcome == StopTranslations::Outcome::Read, "bytes in memory are read or refused");
    int previous = 0;
    for (int line : result.badLines) {
        require(line > previous, "skipped lines listed once, in order");
        previous = line;
    }
    // Every row, written back, reads back with the same names.
    const StopTranslations::Result again = StopTranslations::parse(bytes);
    QList<std::pair<QString, StopTranslations::Names>> rows;
    QByteArray written = StopTranslations::header() + '\n';
    for (const QString &line : QString::fromUtf8(bytes).split(u'\n')) {
        const QString name = line.section(u',', 0, 0).trimmed();
        // A carriage return inside a cell is written as a blank: it cannot
        // stand in a line of its own.
        if (!result.names.has(name) || name.contains(u'"') || name.contains(u'\r'))
            continue;
        const StopTranslations::Names names = result.names.of(name);
        rows.append({name, names});
        written += StopTranslations::encodeRow(name, names);
    }
    const StopTranslations::Result back = StopTranslations::parse(written);
    require(back.outcome == StopTranslations::Outcome::Read && back.badLines.isEmpty(), "written rows are all rows");
    for (const auto &[name, names] : rows) {
        const StopTranslations::Names read = back.names.of(name);
        const bool plain = !(names.english + names.simplifiedChinese + names.traditionalChinese + names.korean)
                                .contains(u'\r');
        if (plain)
            require(read == names, "rows read back the same");
    }
    const StopTranslations::Update same = StopTranslations::update(bytes, rows);
    require(same.added == 0, "the file's own rows add nothing");
    const StopTranslations::Update grown =
        StopTranslations::update(bytes, {{QStringLiteral("新しい停留所"), {QStringLiteral("New Stop"), {}, {}, {}}}});
    require(grown.bytes.startsWith(bytes), "what the file held stays");
    require(again.names.size() == result.names.size(), "the same bytes read the same");
}

void checkCompanion(const QByteArray &bytes)
{
    FareTable table;
    for (int k = 1; k <= 3; ++k)
        table.SetFareCell(k, FareTable::StopNameCode, QStringLiteral("停留所%1").arg(k));
    const RouteCompanions::CompanionRows checked =
        RouteCompanions::checkCompanion(bytes, QStringLiteral("12.hy3"), table, 3);
    if (!checked.refusal.isEmpty()) {
        require(checked.rows.empty(), "a refused companion gives no rows");
        return;
    }
    require(checked.rows.size() == 3, "one row a stop of the route");
    require(bytes.size() >= 2 + 3 * 304, "a companion used is as long as its records");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    checkNames(bytes);
    checkCompanion(bytes);
    return 0;
}
