/*
 * Switches Qt's own texts and the default locale to Japanese.
 */
#include "program/QtJapanese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace QtJapanese {

QString translationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool install(QCoreApplication &app, const QString &folder)
{
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    // Set before the translation is loaded, so dates are Japanese even when the load fails and
    // install returns false.
    QLocale::setDefault(japanese);
    auto *translator = new QTranslator(&app);
    if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace QtJapanese
