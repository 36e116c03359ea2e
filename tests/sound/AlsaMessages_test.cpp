#include "platform/AlsaMessages.h"
#include "platform/MediaKind.h"
#include "platform/SdlMixerBackend.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What a program writes to standard error while it opens the sound device
// with SDL choosing the driver (as on a user's machine), in a child process of
// its own: the device is opened once a process.
QByteArray errorsWhileOpening(bool shown, const QString &folder)
{
    const QString log = folder + (shown ? QStringLiteral("/shown.txt") : QStringLiteral("/quiet.txt"));
    const pid_t child = fork();
    if (child == 0) {
        unsetenv("SDL_AUDIODRIVER");
        const int fd = ::open(QFile::encodeName(log).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        AlsaMessages::setShown(shown);
        SdlMixerBackend backend;
        backend.open(QStringLiteral("alsa-test"), QStringLiteral(LUMICA_ASSET_DIR "/sounds/keyclick.wav"), MediaKind::WaveAudio);
        backend.lengthMs(QStringLiteral("alsa-test")); // waits for the decoding, after the device opened
        backend.close(QStringLiteral("alsa-test"));
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    QFile file(log);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(AlsaMessages, StayOffTheTerminalUnlessAskedFor)
{
    QTemporaryDir folder;
    const QByteArray shown = errorsWhileOpening(true, folder.path());
    const QByteArray quiet = errorsWhileOpening(false, folder.path());
    if (!shown.contains("ALSA lib"))
        GTEST_SKIP() << "ALSA says nothing on this machine (it has a sound card, or no ALSA)";
    EXPECT_FALSE(quiet.contains("ALSA lib")) << quiet.toStdString();
}

} // namespace
