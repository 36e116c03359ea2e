#include "record/EncoderModule.h"

#include "platform/DataFolders.h"

#include <QFileInfo>
#include <QLibrary>

QString EncoderModule::fileName()
{
    return QStringLiteral("recorder.so");
}

QString EncoderModule::defaultFile()
{
    const QString folder = DataFolders::moduleFolder();
    return folder.isEmpty() ? QString() : folder + u'/' + fileName();
}

// The library stays loaded to the end of the program: the next recording
// finds it, and an encoder made from it never outlives its code.
std::variant<std::unique_ptr<VideoEncoder>, QString> EncoderModule::make(const QString &moduleFile)
{
    if (moduleFile.isEmpty() || !QFileInfo(moduleFile).isFile())
        return QStringLiteral("録画の部品が見つかりません: %1").arg(moduleFile.isEmpty() ? fileName() : moduleFile);
    QLibrary library(moduleFile);
    if (!library.load())
        return QStringLiteral("録画の部品を読み込めません: %1").arg(library.errorString());
    const auto make = reinterpret_cast<MakeVideoEncoder>(library.resolve(VideoEncoderEntry));
    if (!make) {
        library.unload();
        return QStringLiteral("録画の部品がこのプログラムに合いません: %1").arg(moduleFile);
    }
    return std::unique_ptr<VideoEncoder>(make());
}
