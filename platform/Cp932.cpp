#include "platform/Cp932.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace {

// One converter per direction for the life of the program: opening glibc's
// CP932 tables costs far more than a conversion.
class Converter
{
public:
    static constexpr size_t kWindow = 256;

    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Converter() { if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool isValid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as possible; returns false on an invalid or cut
    // sequence with `in` left at the offending byte.
    //
    // The input goes to iconv in short windows: glibc finds the place of an
    // unconvertible character by converting its input again from the start,
    // so one long call costs the square of its length when many characters
    // fail. A window ending inside a character is carried into the next.
    bool run(const char *&in, size_t &inLeft, QByteArray &out)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        // Every input byte gives at most three output bytes either way.
        char buffer[3 * kWindow + 16];
        while (inLeft > 0) {
            const size_t window = std::min(inLeft, kWindow);
            char *inPtr = const_cast<char *>(in);
            size_t windowLeft = window;
            char *outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const size_t rc = iconv(m_cd, &inPtr, &windowLeft, &outPtr, &outLeft);
            const int error = errno;
            const size_t used = window - windowLeft;
            in += used;
            inLeft -= used;
            out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
            if (rc != static_cast<size_t>(-1))
                continue;
            const bool cutByWindow = error == EINVAL && window < inLeft + used;
            if (!cutByWindow && error != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t m_cd;
};

Converter &toCp932()
{
    static Converter converter("CP932", "UTF-8");
    return converter;
}

Converter &fromCp932()
{
    static Converter converter("UTF-8", "CP932");
    return converter;
}

QByteArray encodeUtf8(const QByteArray &utf8, bool *lossless)
{
    QByteArray out;
    const char *in = utf8.constData();
    size_t left = static_cast<size_t>(utf8.size());
    if (lossless)
        *lossless = true;
    while (!toCp932().run(in, left, out)) {
        if (lossless)
            *lossless = false;
        out.append('?');
        // Skip the whole UTF-8 sequence of the character that did not fit.
        do {
            ++in;
            --left;
        } while (left > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
    }
    return out;
}

} // namespace

namespace Cp932 {

QByteArray encode(const QString &text)
{
    return encodeUtf8(text.toUtf8(), nullptr);
}

bool canEncode(const QString &text)
{
    bool lossless = true;
    encodeUtf8(text.toUtf8(), &lossless);
    return lossless;
}

QString decode(const QByteArray &bytes)
{
    bool valid = true;
    return decode(bytes, valid);
}

QString decode(const QByteArray &bytes, bool &valid)
{
    valid = true;
    QByteArray utf8;
    const char *in = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    static const QByteArray defaultChar = QString(QChar(kDefaultChar)).toUtf8();
    while (!fromCp932().run(in, left, utf8)) {
        utf8.append(defaultChar);
        valid = false;
        ++in;
        --left;
    }
    return QString::fromUtf8(utf8);
}

} // namespace Cp932
