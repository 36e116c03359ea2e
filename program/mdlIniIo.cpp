/*
 * Carries the settings between the windows and one file by way of a SettingsRecord. SaveIni
 * collects the record from the cells, options, panel and board, encodes it and writes it; LoadIni
 * reads the file and applies the record to the same parts, stopping at the first that fails.
 * prepareFile must come before LoadIni, since it may move an older copy to the place that is read.
 * The path override and the writer are shared by the whole process and stay until set again.
 */
#include "program/mdlIniIo.h"

#include "board/ui/Backlight.h"
#include "board/ui/Form1.h"
#include "board/ui/M_Degit.h"
#include "board/ui/mdl482_000.h"
#include "operation/ui/frmCtl.h"
#include "platform/RegularFile.h"
#include "platform/ui/ErrorBox.h"
#include "scroller/ui/ChimeiCtl_E.h"
#include "settings/OptionInfo.h"
#include "settings/OptionValues.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsLocation.h"

#include <QPushButton>

namespace mdlIniIo {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString &pathOverride()
{
    // Empty means no override; readPath and filePath then ask SettingsLocation.
    static QString path;
    return path;
}

SafeFileWriter &writer()
{
    static SafeFileWriter current;
    return current;
}

QString errorText(const SystemError &failure)
{
    return QStringLiteral("エラー Code:") + QString::number(failure.code) + kCrLf + QStringLiteral("内容:") +
           failure.description();
}

void reportLoadFailure(const Windows &w, const SystemError &failure)
{
    ErrorBox::showPlain(&w.panel,
                        errorText(failure) + kCrLf + QStringLiteral("モジュール:mdlIniIo.LoadIni()"));
}

// A text that code page 932 cannot hold (or too long for its count) was kept
// empty rather than changed: say which, with the text itself, so the user can
// set it again.
void reportLostTexts(const Windows &w, const SettingsRecord &record, const QList<Option> &lost)
{
    QString text = QStringLiteral("次の設定はShift_JISで表せない文字を含むか長すぎるため、空のまま保存しました。") + kCrLf +
                   QStringLiteral("もう一度設定してください。");
    for (Option option : lost)
        text += kCrLf + QLatin1String(optionControlName(option)) + QStringLiteral("：") + record[option].text;
    ErrorBox::showPlain(&w.panel, text);
}

SettingsRecord collect(const Windows &w)
{
    SettingsRecord record;
    for (int i = 1; i <= SettingsRecord::CellCount; ++i) {
        const M_Degit *cell = w.board.Degit(i);
        // The board counts its cells from 1 and the record from 0: cell 1 is kept in degits[0].
        record.degits[i - 1] = DegitRecord{cell->Shift(), cell->ZeroMode(), cell->FillZero()};
    }
    GetOptionInfo(options(), record);
    record.customColors = options().customColors();
    record.ctrl = w.panel.GetCtrlDataInfo();
    record.form = w.board.GetFormInfo();
    return record;
}

void applyCells(const Windows &w, const SettingsRecord &record)
{
    const auto back = static_cast<std::uint32_t>(record[Option::DegitBackColour].number);
    const auto unlit = static_cast<std::uint32_t>(record[Option::DegitUnlitColour].number);
    const auto lit = static_cast<std::uint32_t>(record[Option::DegitLitColour].number);
    for (int i = 1; i <= SettingsRecord::CellCount; ++i) {
        M_Degit *cell = w.board.Degit(i);
        const DegitRecord &kept = record.degits[i - 1];
        cell->setZeroMode(kept.zeroMode);
        cell->setShift(kept.shift);
        cell->setFillZero(kept.fillZero);
        cell->setColours(back, unlit, lit);
        // Set after the modes and colours: the file keeps no cell values, so each cell starts out
        // blank.
        cell->setValue(QStringLiteral(" "));
    }
    for (int i = 0; i <= 1; ++i)
        w.board.TimeDegit(i)->setColours(back, unlit, lit);
    w.board.ChimeiCtl()->setBackColor(static_cast<std::uint32_t>(record[Option::ChimeiBackColour].number));
    w.board.ChimeiCtl()->setForeColor(static_cast<std::uint32_t>(record[Option::ChimeiTextColour].number));
}

OptionInfoHooks hooksFor(const Windows &w)
{
    OptionInfoHooks hooks;
    // The lambda holds w by reference, so the hooks must not be used after the Windows they were
    // made from is gone.
    hooks.reapplyBacklight = [&w] { Option4_Click(w.board, w.board.backlight()); };
    hooks.setPlgin = w.setPlgin;
    return hooks;
}

std::optional<SystemError> apply(const Windows &w, const SettingsRecord &record)
{
    // The cells come first and report no failure. When the options or the panel then fail, what
    // was already applied stays, while the board's form data and SetProp are left out. SetProp
    // comes last, once all the restored values are in place.
    applyCells(w, record);
    const std::optional<SystemError> optionFailure = SetOptionInfo(record, options(), hooksFor(w));
    if (optionFailure)
        return optionFailure;
    if (auto panelFailure = w.panel.SetCtrlDataInfo(record.ctrl))
        return panelFailure;
    w.board.SetFormInfo(record.form);
    SetProp(w.board);
    return std::nullopt;
}

} // namespace

QString readPath()
{
    // With an override the same file is read and written; without one, SettingsLocation answers
    // for reading and for saving separately.
    return pathOverride().isEmpty() ? SettingsLocation::readPath() : pathOverride();
}

void setFilePath(const QString &path)
{
    pathOverride() = path;
}

QString filePath()
{
    return pathOverride().isEmpty() ? SettingsLocation::filePath() : pathOverride();
}

void setWriter(const SafeFileWriter &newWriter)
{
    writer() = newWriter;
}

void SaveIni(const Windows &w)
{
    const SettingsRecord record = collect(w);
    const SettingsCodec::Encoded encoded = SettingsCodec::encode(record);
    // On a failure the return skips the report of lost texts, which says that the settings were
    // saved with those left empty.
    if (auto failure = SettingsFile::write(filePath(), encoded.bytes, writer())) {
        ErrorBox::showPlain(&w.panel, errorText(*failure));
        return;
    }
    if (!encoded.lostTexts.isEmpty())
        reportLostTexts(w, record, encoded.lostTexts);
}

bool prepareFile()
{
    // An overridden path leaves the user's older copy where it is.
    if (pathOverride().isEmpty())
        SettingsLocation::moveOlderCopy();
    // Only a missing file makes a first start. One that is there but cannot be used still gives
    // true, and LoadIni deals with it.
    return RegularFile::check(readPath()) != RegularFile::Outcome::Missing;
}

void LoadIni(const Windows &w)
{
    const SettingsFile::ReadResult read = SettingsFile::read(readPath());
    if (read.outcome == SettingsFile::ReadOutcome::Missing)
        return;
    if (read.outcome == SettingsFile::ReadOutcome::Failed) {
        reportLoadFailure(w, *read.failure);
        return;
    }
    // The colour chooser's custom colours live in memory as read.
    options().customColors() = read.decoded.record.customColors;
    // The custom colours are set ahead of this, so a failure here does not keep them from being
    // restored.
    if (auto failure = apply(w, read.decoded.record))
        reportLoadFailure(w, *failure);
}

} // namespace mdlIniIo
