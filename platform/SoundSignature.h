#pragma once

#include "platform/MediaKind.h"

#include <QByteArray>
#include <QString>

// Whether a sound file's first bytes are of the kind its name ending chose.
// A file that is not what its ending says opens nothing and plays nothing,
// as a sequencer refuses a ".mid" that is not MIDI.
namespace SoundSignature {

// Enough of the start of a file for every check below.
constexpr qint64 kHeadBytes = 12;

// RIFF/WAVE for a wave; an ID3 tag or an MPEG audio frame header for MPEG;
// a Standard MIDI File, bare or in a RIFF "RMID" wrapper, for a sequencer.
bool matches(const QByteArray &head, MediaKind kind);

// Reads the head of a regular file and checks it; false for anything else.
bool fileMatches(const QString &fileName, MediaKind kind);

} // namespace SoundSignature
