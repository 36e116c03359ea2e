#include "program/AppIdentity.h"

#include "program/QtJapanese.h"

#include <QGuiApplication>
#include <QIcon>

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
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/icon/lumica482.png")));
    QtJapanese::install(app);
}

} // namespace AppIdentity
