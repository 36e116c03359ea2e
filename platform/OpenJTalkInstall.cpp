/*
 * Fills in fixed Open JTalk paths without looking at the disk; isComplete() looks, afresh on each
 * call.
 */
#include "platform/OpenJTalkInstall.h"

#include <QDir>
#include <QFileInfo>

OpenJTalkInstall OpenJTalkInstall::system()
{
    // Values follow the field order of the struct.
    return {QStringLiteral("/usr/bin/open_jtalk"), QStringLiteral("/var/lib/mecab/dic/open-jtalk/naist-jdic"),
            QStringLiteral("/usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice")};
}

bool OpenJTalkInstall::isComplete() const
{
    const QFileInfo exe(program);
    // Needs isFile() too, since a folder can also count as executable.
    return exe.isFile() && exe.isExecutable() && QFileInfo(QDir(dictionary).filePath(QStringLiteral("sys.dic"))).isFile() &&
           QFileInfo(defaultVoice).isFile();
}
