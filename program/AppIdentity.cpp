#include "program/AppIdentity.h"

#include "program/QtJapanese.h"
#include "platform/ui/BuiltInPicture.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

namespace AppIdentity {

void beforeApplication()
{
    // The instance name otherwise follows the name the program was started
    // by (a link, a renamed copy); the class name below does not.
    if (qEnvironmentVariableIsEmpty("RESOURCE_NAME"))
        qputenv("RESOURCE_NAME", Name);
}

void apply(QGuiApplication &app)
{
    QCoreApplication::setApplicationName(QLatin1String(Name));
    QGuiApplication::setDesktopFileName(QLatin1String(DesktopFileName));
    QtJapanese::install(app);
}

void applyIcon()
{
    // Every size drawn for itself, so that a task bar's 16 pixels are not
    // the 256-pixel picture shrunk to a blur.
    QIcon icon;
    for (const QString &size : QDir(QStringLiteral(":/icon")).entryList(QDir::Dirs))
        icon.addPixmap(QPixmap::fromImage(BuiltInPicture::read(QStringLiteral(":/icon/%1/lumica482.png").arg(size))));
    QGuiApplication::setWindowIcon(icon);
}

} // namespace AppIdentity
