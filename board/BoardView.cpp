#include "board/BoardView.h"

#include "board/BoardScale.h"
#include "platform/RegularFile.h"
#include "platform/SafeFileWriter.h"
#include "platform/UserFolders.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

const QByteArray kScale = "scale";
const QByteArray kScreen = "screen";
const QByteArray kFit = "fit";
const QByteArray kModel = "model";
const QByteArray kLed = "led";
const QByteArray kLcd = "lcd";

// A preset written back as it was read, or none.
std::optional<double> presetOf(const QByteArray &value)
{
    bool ok = false;
    const double scale = value.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    for (double preset : BoardScale::kPresets)
        if (std::abs(preset - scale) < 1e-9)
            return preset;
    return std::nullopt;
}

} // namespace

BoardView BoardView::parse(const QByteArray &text)
{
    BoardView view;
    // A carriage return ends a line too, so no value can hold one.
    QByteArray lines = text;
    lines.replace('\r', '\n');
    for (const QByteArray &rawLine : lines.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        if (key == kScale && value == kFit) {
            // Fitted, no preset is in force: the file holds none.
            view.fitToScreen = true;
            view.scale = BoardView().scale;
        } else if (key == kScale) {
            if (const std::optional<double> preset = presetOf(value)) {
                view.scale = *preset;
                view.fitToScreen = false;
            }
        } else if (key == kScreen) {
            view.fullScreenOn = QString::fromUtf8(value);
        } else if (key == kModel && (value == kLed || value == kLcd)) {
            view.model = value == kLcd ? Model::Lcd : Model::Led;
        }
    }
    return view;
}

QByteArray BoardView::toText() const
{
    QByteArray text = kScale + '=' + (fitToScreen ? kFit : QByteArray::number(scale, 'g', 4)) + '\n';
    // A name is one line: anything after a line break would be read as a line of its own.
    QString screen = fullScreenOn;
    screen.remove(u'\n').remove(u'\r');
    text += kScreen + '=' + screen.toUtf8() + '\n';
    text += kModel + '=' + (model == Model::Lcd ? kLcd : kLed) + '\n';
    return text;
}

BoardView BoardView::load(const QString &file)
{
    const RegularFile::WholeFile read = RegularFile::readWhole(file, MaxFileBytes);
    if (read.outcome != RegularFile::WholeFile::Outcome::Read)
        return BoardView();
    return parse(read.bytes);
}

std::optional<SystemError> BoardView::save(const QString &file) const
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    return SafeFileWriter().write(file, toText());
}

QString BoardView::defaultFile()
{
    return UserFolders::configFile(QStringLiteral("board-view.ini"));
}
