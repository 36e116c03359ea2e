#pragma once

#include <QString>

class QCoreApplication;

// Qt's own texts, those of the file and folder choosers, the colour picker
// and the Yes and No of a question, in Japanese like the rest of the program,
// and dates (the date chooser's months and days) in Japanese, whatever the
// system's LANG says.
namespace QtJapanese {

// Qt's translations folder.
QString translationsFolder();

// Loads Qt's Japanese translation from the folder into the application and
// makes Japanese the default locale. Without the translation (Debian's
// qt6-translations-l10n) Qt's texts stay English, silently; false then.
bool install(QCoreApplication &app, const QString &folder = translationsFolder());

} // namespace QtJapanese
