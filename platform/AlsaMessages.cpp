#include "platform/AlsaMessages.h"

#include <QLibrary>

namespace AlsaMessages {
namespace {

bool g_shown = false;

// snd_lib_error_handler_t: ALSA's messages pass through here and are dropped.
void dropMessage(const char *, int, const char *, int, const char *, ...) {}

using ErrorHandler = void (*)(const char *, int, const char *, int, const char *, ...);
using SetErrorHandler = int (*)(ErrorHandler);

} // namespace

void setShown(bool shown)
{
    g_shown = shown;
}

bool shown()
{
    return g_shown;
}

void applyBeforeOpening()
{
    // The same library SDL loads for its ALSA driver (one soname, one copy in
    // the process), kept loaded so that the handler stays in place.
    static QLibrary alsa(QStringLiteral("libasound.so.2"));
    if (!alsa.isLoaded() && !alsa.load())
        return;
    const auto set = reinterpret_cast<SetErrorHandler>(alsa.resolve("snd_lib_error_set_handler"));
    if (set)
        set(g_shown ? nullptr : &dropMessage); // null puts ALSA's own printer back
}

} // namespace AlsaMessages
