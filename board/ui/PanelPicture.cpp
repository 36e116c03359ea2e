/*
 * Checks, loads and explains a picture file chosen for the panel. Loading goes from the folder to
 * the file, then to opening it, recognising its format and decoding it, and the first step that
 * fails decides the error number. A result therefore holds either an image or an error, and
 * detailText turns certain numbers into a longer Japanese explanation.
 */
#include "board/ui/PanelPicture.h"

#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

bool hasWildcards(const QString &name)
{
    return name.contains(u'*') || name.contains(u'?');
}

bool isNormalFile(const QFileInfo &info)
{
    return info.isFile() && !info.isHidden();
}

} // namespace

bool PanelPicture::FileExists(const QString &name)
{
    if (name.isEmpty())
        return false;
    const QFileInfo info(name);
    // Wildcards count only in the last part of the path; the folder part is used as written.
    if (!hasWildcards(info.fileName()))
        return isNormalFile(info);
    // QDir::Files without QDir::Hidden leaves out folders and hidden files, matching what
    // isNormalFile asks of a plain name.
    const QStringList found = info.dir().entryList({info.fileName()}, QDir::Files);
    return !found.isEmpty();
}

PanelPicture::Loaded PanelPicture::load(const QString &fileName)
{
    const QFileInfo info(fileName);
    // Tested before the file itself, because a file in a missing folder is missing too and would
    // otherwise be reported as FileNotFound.
    if (!info.dir().exists())
        return {QImage(), SystemError::PathNotFound};
    if (!info.exists())
        return {QImage(), SystemError::FileNotFound};
    QFile file(fileName);
    // The file can vanish after the check above, so Missing is handled here again. Each outcome
    // but Opened returns.
    switch (RegularFile::openForReading(file)) {
    case RegularFile::Outcome::Opened:
        break;
    case RegularFile::Outcome::Missing:
        return {QImage(), SystemError::FileNotFound};
    case RegularFile::Outcome::NotRegular:
        return {QImage(), SystemError::InvalidPicture};
    case RegularFile::Outcome::Refused:
        return {QImage(), SystemError::FileAccess};
    }

    QImageReader reader(&file);
    // An unrecognised file gives an empty format, which fails the test below like any unsupported
    // one.
    const QByteArray format = reader.format();
    if (format != "bmp" && format != "gif" && format != "jpeg")
        return {QImage(), SystemError::InvalidPicture};
    QImage image = reader.read();
    if (!image.isNull())
        return {image, std::nullopt};
    switch (reader.error()) {
    case QImageReader::DeviceError: return {QImage(), SystemError::IoError};
    case QImageReader::FileNotFoundError: return {QImage(), SystemError::FileNotFound};
    default: return {QImage(), SystemError::InvalidPicture};
    }
}

QString PanelPicture::detailText(int error)
{
    // Each row has three slots, so a row with fewer numbers repeats one; the repeat changes
    // nothing, as the search stops at the first match.
    static const struct { int errors[3]; const char *text; } kDetails[] = {
        {{7, 28, 51}, "　内部的なエラーです。こはく舎へ報告してください。エラー場所：frmCtl.Option4_Click()"},
        {{53, 75, 76}, "　画像ファイルが見つからないか、指定している場所が不正です。"},
        {{57, 68, 68}, "　デバイスエラーもしくは準備が出来ていません。"},
        {{481, 481, 481}, "　指定した画像の内容が不正です。この部分では扱えません。"},
    };
    for (const auto &row : kDetails)
        for (int e : row.errors)
            if (e == error)
                return QString::fromUtf8(row.text);
    return QString();
}
