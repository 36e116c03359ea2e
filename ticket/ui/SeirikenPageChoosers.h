#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The choosers the page opens; the defaults are the program's own dialogs.
struct SeirikenPageChoosers
{
    // The chosen .4SP file, empty when cancelled. `start` is the folder to open.
    std::function<QString(QWidget *parent, const QString &start)> pluginFile;
    // The chosen date, none when cancelled.
    std::function<std::optional<QDate>(QWidget *parent)> date;
};
