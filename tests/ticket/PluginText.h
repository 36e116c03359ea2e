#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The bundled sample plug-ins and small hand-made ones for tests.
namespace PluginText {

inline QString samplePath(const char *name)
{
    return QStringLiteral(LUMICA_ASSET_DIR "/tickets/") + QLatin1String(name);
}

inline QByteArray sample(const char *name)
{
    QFile file(samplePath(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A small valid plug-in; `info` and `rest` are spliced into its JSON.
inline QByteArray minimal(const QByteArray &info = {}, const QByteArray &rest = {})
{
    return QByteArray(R"({"format": "lumica-ticket-plugin", "version": 1,
        "info": {"previewWidth": 200, "previewHeight": 80)") +
           (info.isEmpty() ? QByteArray() : ", " + info) + "}, \"elements\": []" +
           (rest.isEmpty() ? QByteArray() : ", " + rest) + "}";
}

} // namespace PluginText
