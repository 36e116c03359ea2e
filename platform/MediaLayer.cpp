/*
 * Passes sound commands on to a backend, guarded by the set of open aliases. open() adds an alias,
 * close() takes it out, and play() and stop() answer NotOpen for one that isn't there. Each of
 * these commands is logged as text before that test, so refused ones appear in the log too. A
 * waiting play() polls the backend and sleeps in between.
 */
#include "platform/MediaLayer.h"

#include "platform/SdlMixerBackend.h"
#include "platform/SystemClock.h"

namespace {
const QChar Quote(34);
}

MediaLayer::MediaLayer()
    : MediaLayer(std::make_unique<SdlMixerBackend>(), std::make_unique<SystemClock>())
{
}

MediaLayer::MediaLayer(std::unique_ptr<MediaBackend> backend, std::unique_ptr<Clock> sleeper)
    : m_backend(std::move(backend)), m_sleeper(std::move(sleeper))
{
}

MediaLayer::~MediaLayer()
{
    // The backend still exists here, as members are destroyed after this body.
    closeAll();
}

MediaResult MediaLayer::open(const QString &fileName, MediaKind kind, const QString &alias)
{
    record(QStringLiteral("open ") + Quote + fileName + Quote + QStringLiteral(" type ")
           + mediaTypeName(kind) + QStringLiteral(" alias ") + alias + QStringLiteral(" wait"));
    if (m_open.contains(alias))
        return MediaResult::AliasInUse;
    if (!m_backend->open(alias, fileName, kind))
        return MediaResult::CannotOpen;
    // The alias is added only after the backend has loaded the file, so a failed open leaves it
    // free for another try.
    m_open.insert(alias);
    return MediaResult::Ok;
}

MediaResult MediaLayer::play(const QString &alias, PlayMode mode)
{
    const bool wait = mode == PlayMode::WaitForEnd;
    record(QStringLiteral("play ") + alias + QStringLiteral(" from 0") + (wait ? QStringLiteral(" wait") : QString()));
    if (!m_open.contains(alias))
        return MediaResult::NotOpen;
    m_backend->play(alias);
    if (wait)
        waitForEnd(alias);
    return MediaResult::Ok;
}

MediaResult MediaLayer::stop(const QString &alias)
{
    record(QStringLiteral("stop ") + alias);
    if (!m_open.contains(alias))
        return MediaResult::NotOpen;
    m_backend->stop(alias);
    return MediaResult::Ok;
}

MediaResult MediaLayer::close(const QString &alias)
{
    record(QStringLiteral("close ") + alias);
    // remove() tests for the alias and takes it out in one step, so a second close gets NotOpen.
    if (!m_open.remove(alias))
        return MediaResult::NotOpen;
    m_backend->close(alias);
    return MediaResult::Ok;
}

bool MediaLayer::isOpen(const QString &alias) const
{
    return m_open.contains(alias);
}

void MediaLayer::setBackend(std::unique_ptr<MediaBackend> backend)
{
    // The old backend closes its sounds before it goes, and the new one starts with no alias open.
    closeAll();
    m_backend = std::move(backend);
}

void MediaLayer::setSleeper(std::unique_ptr<Clock> sleeper)
{
    m_sleeper = std::move(sleeper);
}

MediaBackend &MediaLayer::backend() const
{
    return *m_backend;
}

Clock &MediaLayer::sleeper() const
{
    return *m_sleeper;
}

QStringList MediaLayer::commands() const
{
    return m_commands;
}

void MediaLayer::clearCommands()
{
    m_commands.clear();
}

void MediaLayer::record(const QString &command)
{
    // At the limit the oldest command makes room for the new one.
    if (m_commands.size() >= CommandLogLimit)
        m_commands.removeFirst();
    m_commands.append(command);
}

// Counts the time it sleeps rather than reading a clock, so an injected
// sleeper alone decides how long this takes.
void MediaLayer::waitForEnd(const QString &alias)
{
    // Caps the wait, so a backend that never stops reporting the sound as playing can't hold the
    // caller for ever. The sound is then stopped, but its alias stays open.
    const std::int64_t giveUpAfterMs = m_backend->lengthMs(alias) + WaitGraceMs;
    std::int64_t waitedMs = 0;
    while (m_backend->isPlaying(alias)) {
        if (waitedMs >= giveUpAfterMs) {
            m_backend->stop(alias);
            return;
        }
        m_sleeper->sleepMs(WaitPollMs);
        waitedMs += WaitPollMs;
    }
}

void MediaLayer::closeAll()
{
    // as_const keeps the loop from detaching the shared set, which is emptied only after the walk.
    for (const QString &alias : std::as_const(m_open))
        m_backend->close(alias);
    m_open.clear();
}

MediaLayer &mediaLayer()
{
    // Built on the first call and shared by all callers; its destructor closes what is still open
    // at exit.
    static MediaLayer layer;
    return layer;
}
