/*
 * Finds the executable's name and folder through Qt, which needs the QCoreApplication constructed
 * first.
 */
#include "platform/AppInfo.h"

#include <QCoreApplication>
#include <QFileInfo>

QString exeBaseName()
{
    // Only the last suffix goes: "a.b.exe" gives "a.b".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString exeFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString applicationTitle()
{
    return QStringLiteral("ルミカZad4");
}
