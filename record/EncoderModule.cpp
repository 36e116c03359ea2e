#include "record/EncoderModule.h"

#include "platform/DataFolders.h"
#include "platform/ModuleEntry.h"

QString EncoderModule::fileName()
{
    return QStringLiteral("recorder.so");
}

QString EncoderModule::defaultFile()
{
    const QString folder = DataFolders::moduleFolder();
    return folder.isEmpty() ? QString() : folder + u'/' + fileName();
}

// The next recording finds the module loaded, and an encoder made from it
// never outlives its code.
std::variant<std::unique_ptr<VideoEncoder>, QString> EncoderModule::make(const QString &moduleFile)
{
    const auto entry = ModuleEntry::load(moduleFile, fileName(), VideoEncoderEntry, QStringLiteral("録画"));
    if (const QString *reason = std::get_if<QString>(&entry))
        return *reason;
    return std::unique_ptr<VideoEncoder>(reinterpret_cast<MakeVideoEncoder>(std::get<void *>(entry))());
}
