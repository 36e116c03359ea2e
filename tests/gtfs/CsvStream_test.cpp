// The streaming reader gives what CsvReader gives for the whole text, however
// the source cuts its bytes, and says where a fault is.
#include "tools/hy3tool/CsvReader.h"
#include "gtfs/CsvStream.h"

#include <gtest/gtest.h>

namespace {

// Feeds in-memory CSV text to a CsvStream in pieces of a chosen size and gathers every record,
// decoded and raw, with its line number into one Read. The tests compare that with what CsvReader
// makes of the same text, check where a byte order mark is dropped, and match fault messages word
// for word. The last test brings its own source, which breaks off after its first five bytes.
struct Read
{
    QList<QStringList> rows;
    QList<QList<QByteArray>> bytes;
    QList<int> lines;
    QString error;
};

Read readStream(const QByteArray &bytes, qint64 piece)
{
    qsizetype pos = 0;
    // Each call hands over the least of the buffer's room, the piece and what is left, so 0 comes
    // back once the text is used up. With a piece of 1, a CR LF, a doubled quote and a multibyte
    // character all fall across calls.
    CsvStream stream([&](char *buffer, qint64 size) -> qint64 {
        const qint64 n = std::min<qint64>({size, piece, bytes.size() - pos});
        std::memcpy(buffer, bytes.constData() + pos, static_cast<size_t>(n));
        pos += n;
        return n;
    });
    Read read;
    for (;;) {
        const CsvStream::Next got = stream.next();
        if (got == CsvStream::Next::End)
            return read;
        if (got == CsvStream::Next::Error) {
            // Records read before the fault stay in the result; an empty error means the stream
            // reached its end.
            read.error = stream.error();
            return read;
        }
        // Decoding waits until the field is complete, so a character cut between two pieces is
        // whole again. The raw bytes are kept as well, so that a byte order mark can be compared
        // without passing through the decoder.
        QStringList fields;
        for (const QByteArray &f : stream.fields())
            fields << QString::fromUtf8(f);
        read.rows << fields;
        read.bytes << stream.fields();
        read.lines << stream.line();
    }
}

TEST(CsvStream, AgreesWithTheWholeTextReaderAtEveryCut)
{
    struct Case
    {
        const char *name;
        QByteArray text;
    } const cases[] = {
        {"plain", "a,b,c\n1,2,3\n"},
        {"CR LF", "a,b\r\n1,2\r\n"},
        {"no final line end", "a,b\n1,2"},
        {"quoted comma, quote and line break", "\"x,y\",\"say \"\"hi\"\"\",\"two\r\nlines\"\n"},
        {"empty fields", ",,\n\"\",x,\n"},
        {"blank lines between", "a\n\n\r\n\nb\n"},
        {"lone CR is data", "a\rb,c\r\r\n"},
        {"CR at the very end", "a,b\r"},
        {"multibyte names", "停留所,みなと駅前\n𠮷田町,ﾐﾅﾄ\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CsvReadResult whole = CsvReader::read(QString::fromUtf8(c.text));
        ASSERT_TRUE(whole.error.isEmpty()) << whole.error.toStdString();
        // The last size is larger than every text here, so the piece no longer cuts anything.
        for (const qint64 piece : {1, 2, 3, 7, 1 << 20}) {
            SCOPED_TRACE(piece);
            const Read streamed = readStream(c.text, piece);
            EXPECT_TRUE(streamed.error.isEmpty()) << streamed.error.toStdString();
            // Stops here on a difference, since the loop below indexes both lists by the same row.
            ASSERT_EQ(streamed.rows.size(), whole.rows.size());
            for (qsizetype r = 0; r < whole.rows.size(); ++r) {
                EXPECT_EQ(streamed.rows[r], whole.rows[r].fields);
                EXPECT_EQ(streamed.lines[r], whole.rows[r].line);
            }
        }
    }
}

TEST(CsvStream, DropsAByteOrderMarkOnlyAtTheStart)
{
    for (const qint64 piece : {1, 2, 64}) {
        // The literals are split because a hex escape takes in every hex digit after it: \xBF
        // directly before a,b would swallow the a.
        const Read read = readStream("\xEF\xBB\xBF" "stop_id,x\n\xEF\xBB\xBF" "a,b\n", piece);
        ASSERT_EQ(read.rows.size(), 2);
        EXPECT_EQ(read.bytes[0][0], "stop_id");
        EXPECT_EQ(read.bytes[1][0], "\xEF\xBB\xBF" "a");
    }
    EXPECT_EQ(readStream("\xEF\xBB", 1).bytes, (QList<QList<QByteArray>>{{"\xEF\xBB"}})) << "a cut-off mark is data";
}

TEST(CsvStream, FaultsNameTheirLineAndColumn)
{
    struct Case
    {
        const char *name;
        QByteArray text;
        QString error;
    } const cases[] = {
        {"never closed", "a,b\nc,\"d\ne\n", QStringLiteral("line 2, column 2: the quoted field is never closed")},
        {"text after the quote", "a\n\"b\"c\n", QStringLiteral("line 2, column 1: text after the closing quote")},
        {"quote inside", "a,b\"c\n", QStringLiteral("line 1, column 2: a quote inside a field that does not begin with one")},
        {"record too long", "a," + QByteArray(CsvStream::MaxRecordBytes + 1, 'x') + "\n",
         QStringLiteral("line 1, column 2: a record longer than 1048576 bytes")},
        {"quoted record too long", "\"" + QByteArray(CsvStream::MaxRecordBytes + 1, 'x'),
         QStringLiteral("line 1, column 1: a record longer than 1048576 bytes")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readStream(c.text, 5).error, c.error);
    }
}

TEST(CsvStream, ASourceThatFailsIsAFault)
{
    int calls = 0;
    CsvStream stream([&](char *buffer, qint64) -> qint64 {
        if (calls++ > 0)
            return -1;
        std::memcpy(buffer, "a,b\nc", 5);
        return 5;
    });
    // The five bytes hold one whole record and the start of another. The first is still delivered;
    // the lone c must not pass for a final record without a line end.
    ASSERT_EQ(stream.next(), CsvStream::Next::Record);
    EXPECT_EQ(stream.next(), CsvStream::Next::Error);
    EXPECT_TRUE(stream.error().contains(QStringLiteral("could not be read to its end")));
}

} // namespace
