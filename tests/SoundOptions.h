#pragma once

#include "settings/Option.h"

#include <QList>
#include <QString>

#include <utility>

// Every sound option with the index of its control (txtSelectSound(i)), so
// that tests can give each its own file and tell the plays apart.
inline QList<std::pair<int, Option>> soundOptions()
{
    QList<std::pair<int, Option>> sounds;
    const QString prefix = QStringLiteral("txtSelectSound(");
    for (const OptionDescriptor &d : optionTable()) {
        const QString control = QLatin1String(d.control);
        if (control.startsWith(prefix))
            sounds.append({control.mid(prefix.size()).chopped(1).toInt(), d.option});
    }
    return sounds;
}
