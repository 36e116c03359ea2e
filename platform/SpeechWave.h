#pragma once

#include <QString>

// The wave files Open JTalk writes for us: 16-bit PCM, opening with about a
// third of a second of near silence (the voice's "sil" before the first
// phoneme) that would only delay the announcement.
class SpeechWave
{
public:
    // Samples below this (about -40 dB) are the silence before the speech.
    static constexpr int SilenceLevel = 300;
    // Kept before the first sound, so its attack is not cut.
    static constexpr int LeadMs = 20;
    // Far more than one synthesised sentence takes.
    static constexpr qint64 MaxBytes = 64 * 1024 * 1024;

    enum class Trim {
        Trimmed,      // the silence is gone, the file rewritten whole
        AlreadyTight, // the sound starts within the lead: the file is left as it is
        Refused,      // no wave of 16-bit samples, nothing above the silence, or unwritable
    };
    static Trim trim(const QString &file);

    // Drops the leading silence from the file, rewriting it whole. False,
    // and the file left as it was, when it is not a wave of 16-bit samples
    // or holds nothing above the silence.
    static bool trimLeadingSilence(const QString &file) { return trim(file) != Trim::Refused; }
};
