#include "program/AppIdentity.h"

#include "program/QtJapanese.h"
#include "platform/ui/BuiltInPicture.h"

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
    QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(BuiltInPicture::read(QStringLiteral(":/icon/lumica482.png")))));
}

} // namespace AppIdentity
