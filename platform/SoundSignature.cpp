/*
 * Tells from a file's first bytes whether its content fits the kind it is to be opened as.
 * fileMatches reads the head and matches compares it with the marks of that kind, so the file's
 * name plays no part.
 */
#include "platform/SoundSignature.h"

#include "platform/RegularFile.h"

namespace {

bool isRiff(const QByteArray &head, const char *form)
{
    // A head shorter than twelve bytes yields a shorter form and so does not match.
    return head.startsWith("RIFF") && head.mid(8, 4) == form;
}

// An MPEG audio frame header: eleven set sync bits, then a version and a
// layer that are not the reserved values.
bool isMpegFrame(const QByteArray &head)
{
    if (head.size() < 4)
        return false;
    const auto b0 = static_cast<unsigned char>(head[0]);
    const auto b1 = static_cast<unsigned char>(head[1]);
    const auto b2 = static_cast<unsigned char>(head[2]);
    const bool sync = b0 == 0xFF && (b1 & 0xE0) == 0xE0;
    const bool version = ((b1 >> 3) & 0x03) != 0x01;
    const bool layer = ((b1 >> 1) & 0x03) != 0x00;
    // Bitrate index 15 and rate index 3 are ruled out as well, so FF FB 90 passes but FF FB F0
    // does not.
    const bool bitrate = (b2 >> 4) != 0x0F;
    const bool rate = ((b2 >> 2) & 0x03) != 0x03;
    return sync && version && layer && bitrate && rate;
}

} // namespace

namespace SoundSignature {

bool matches(const QByteArray &head, MediaKind kind)
{
    switch (kind) {
    case MediaKind::WaveAudio:
        return isRiff(head, "WAVE");
    case MediaKind::MpegVideo:
        // An ID3 tag is accepted alone, without looking for a frame behind it.
        return head.startsWith("ID3") || isMpegFrame(head);
    case MediaKind::Sequencer:
        return head.startsWith("MThd") || isRiff(head, "RMID");
    }
    return false;
}

bool fileMatches(const QString &fileName, MediaKind kind)
{
    return matches(RegularFile::readHead(fileName, kHeadBytes), kind);
}

} // namespace SoundSignature
