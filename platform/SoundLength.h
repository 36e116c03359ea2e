#pragma once

#include "platform/MediaKind.h"

#include <QByteArray>
#include <QString>

#include <optional>

// How long a sound file plays, read from the file itself before anything is
// decoded: every sound is decoded whole into memory, so a sound longer than
// MaxSeconds (a 37-byte MIDI whose one note lasts days, a 2 GB wave) is never
// decoded at all. The lengths are what the file's own description gives (a
// wave's data, a MIDI file's events, an MPEG stream's frames), so a file
// cannot make itself look shorter than it decodes; none when it does not tell.
namespace SoundLength {

// Two minutes: far more than a chime or an announcement's lead-in, and at
// 44.1 kHz stereo some 21 MB once decoded.
constexpr double MaxSeconds = 120.0;

// What is read of a file to find its length, at most.
constexpr qint64 WaveHeadBytes = 64 * 1024;
constexpr qint64 MaxMidiBytes = 1024 * 1024;
constexpr qint64 MaxMpegBytes = 8 * 1024 * 1024;
// A wave's sample data read into memory before it is converted.
constexpr qint64 MaxWaveDataBytes = 64 * 1024 * 1024;

// The data chunk's bytes (as many as the file holds) over the bytes a second;
// none without a format and a data chunk in `head`, or with more data than
// MaxWaveDataBytes.
std::optional<double> waveSeconds(const QByteArray &head, qint64 fileSize);
// To the end of the longest track, through the tempo changes; a bare
// Standard MIDI File or one in a RIFF "RMID" wrapper.
std::optional<double> midiSeconds(const QByteArray &bytes);
// Every place in the bytes where an MPEG audio frame header could begin
// counts as a frame (a decoder can decode no more frames than that).
std::optional<double> mpegSeconds(const QByteArray &bytes);

// The length of a regular file of that kind, reading no more than the bounds
// above; none when it cannot be told.
std::optional<double> ofFile(const QString &fileName, MediaKind kind);

// Whether the file may be decoded: its length is known and within MaxSeconds.
bool withinBound(const QString &fileName, MediaKind kind);

} // namespace SoundLength
