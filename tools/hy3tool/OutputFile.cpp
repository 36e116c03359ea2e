#include "tools/hy3tool/OutputFile.h"

#include "platform/SafeFileWriter.h"

bool writeOutputFile(const QString &path, const QByteArray &bytes, QString &error)
{
    const std::optional<SystemError> failure = SafeFileWriter().write(path, bytes);
    if (!failure)
        return true;
    error = path + QStringLiteral(": ") + failure->description();
    return false;
}
