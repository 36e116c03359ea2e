#pragma once

#include <QString>

#include <cstdint>

// The sound player: the user's sound files in four channels, "S1" to "S4".
// A new sound in a channel replaces the one it was playing; sounds in
// different channels play at the same time. Nothing is ever reported.

// Plays fileName (WAV, MP3 or MIDI, told by its last three letters) in the
// channel. A non-zero waitFlag returns only after the sound has ended and then
// sleeps delayMs; zero starts the sound and returns at once. An empty or
// missing name does nothing at all, so the channel plays on.
void PlaySoundFile(const QString &fileName, const QString &channel, std::int16_t waitFlag, std::int16_t delayMs);

// Closes the four channels; called when the program ends.
void CloseAllSounds();
