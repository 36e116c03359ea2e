#include "tools/hy3tool/OutputFile.h"

#include "platform/SafeFilePair.h"
#include "platform/SafeFileWriter.h"

bool writeOutputFile(const QString &path, const QByteArray &bytes, QString &error)
{
    const std::optional<SystemError> failure = SafeFileWriter().write(path, bytes);
    if (!failure)
        return true;
    error = path + QStringLiteral(": ") + failure->description();
    return false;
}

bool writeOutputPair(const QString &first, const QByteArray &firstBytes, const QString &second,
                     const QByteArray &secondBytes, QString &error)
{
    const std::optional<SafeFilePair::Failure> failure = SafeFilePair().write(first, firstBytes, second, secondBytes);
    if (!failure)
        return true;
    error = failure->path + QStringLiteral(": ") + failure->error.description()
            + QStringLiteral(" (neither file was changed)");
    return false;
}
