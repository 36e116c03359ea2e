#pragma once

#include "platform/MediaBackend.h"
#include "platform/MediaKind.h"
#include "platform/Clock.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

// Result of one media command: zero is success, anything else a failure, as
// the callers of a command-text interface expect.
enum class MediaResult : std::int32_t { Ok = 0, NotOpen, AliasInUse, CannotOpen };

enum class PlayMode { ReturnAtOnce, WaitForEnd };

// Named sound devices that are opened, played, stopped and closed by alias.
// Each call has the meaning of one media command text and the text is
// recorded for tests to read, but the file name is only ever passed on as
// data, so a name with blanks, quotes or any other character opens as it is.
class MediaLayer
{
public:
    // Over SDL2_mixer, sleeping for real.
    MediaLayer();
    MediaLayer(std::unique_ptr<MediaBackend> backend, std::unique_ptr<Clock> sleeper);
    ~MediaLayer();

    MediaLayer(const MediaLayer &) = delete;
    MediaLayer &operator=(const MediaLayer &) = delete;

    // "open "FILE" type TYPE alias ALIAS wait": loads the file and returns when
    // it is ready. An alias that is already open is refused.
    MediaResult open(const QString &fileName, MediaKind kind, const QString &alias);
    // "play ALIAS from 0" or, with WaitForEnd, "play ALIAS from 0 wait".
    MediaResult play(const QString &alias, PlayMode mode);
    // "stop ALIAS".
    MediaResult stop(const QString &alias);
    // "close ALIAS": NotOpen, and no harm, when the alias is not open.
    MediaResult close(const QString &alias);

    bool isOpen(const QString &alias) const;

    // Replacing a part closes every alias that is still open in the old backend.
    void setBackend(std::unique_ptr<MediaBackend> backend);
    void setSleeper(std::unique_ptr<Clock> sleeper);
    MediaBackend &backend() const;
    Clock &sleeper() const;

    // The command texts in the order they were given; only the most recent
    // CommandLogLimit are kept so a long run does not grow without end.
    static constexpr int CommandLogLimit = 1000;
    QStringList commands() const;
    void clearCommands();

    // How often a synchronous play looks whether its sound has ended, and how
    // long past the sound's length it waits before it gives up: a stalled audio
    // device must not hold the user-interface thread for ever.
    static constexpr std::int32_t WaitPollMs = 5;
    static constexpr std::int64_t WaitGraceMs = 3000;

private:
    void record(const QString &command);
    void waitForEnd(const QString &alias);
    void closeAll();

    std::unique_ptr<MediaBackend> m_backend;
    std::unique_ptr<Clock> m_sleeper;
    QSet<QString> m_open;
    QStringList m_commands;
};

// The one media layer of the program.
MediaLayer &mediaLayer();
