#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One entry of a file chooser's type list: the text shown and the pattern,
// as "Waveサウンド(*.wav)" and "*.wav".
struct FileFilter
{
    QString description;
    QString pattern;
};

// The name filters for Qt's file dialog, one per entry, showing each text
// once: "Waveサウンド(*.wav)". Qt's dialog matches the patterns without
// regard to case, so a camera's PANEL.JPG is listed under "*.jpg" as it
// would be on the system the files come from.
QStringList qtNameFilters(const QList<FileFilter> &filters);

// Where a chooser for `current` starts: the folder of the current file (or
// the folder itself), or nothing for an empty value.
QString startFolderOf(const QString &current);
