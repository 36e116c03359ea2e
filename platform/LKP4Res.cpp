/*
 * Measures and cuts text by its code page 932 bytes.
 */
#include "platform/LKP4Res.h"

#include "platform/Cp932.h"

#include <QSysInfo>

int LenB_ASCII(const QString &text)
{
    return static_cast<int>(Cp932::encode(text).size());
}

QString MidB_ASCII(const QString &text, int first, int count)
{
    const QByteArray bytes = Cp932::encode(text);
    if (first < 1 || count <= 0 || first > bytes.size())
        return {};
    // A cut just after a lead byte leaves half a character, which decodes to U+30FB.
    return Cp932::decode(bytes.mid(first - 1, count));
}

QString GetOsInfo()
{
    const QString name = QSysInfo::prettyProductName();
    return name.isEmpty() ? QSysInfo::kernelType() : name;
}
