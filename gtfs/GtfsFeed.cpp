/*
 * Gives one way to read a feed's tables, whether they lie in a folder, a zip or memory. open()
 * settles where the tables are, as m_folder or as m_zip with m_zipPrefix, and explains a failure
 * in m_error; has(), size() and rawSource() test m_inMemory first, then m_zip, and take the folder
 * otherwise. source() wraps the reader from rawSource() with the watcher, if one is set. A zip
 * reader works through m_zip, so the feed has to outlive it.
 */
#include "gtfs/GtfsFeed.h"

#include "gtfs/ZipApi.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString AnchorFile = QStringLiteral("stops.txt");

// Closes the zip entry when the last copy of the source is dropped.
struct ZipEntry
{
    ZipEntry(const ZipApi &api, zip_file_t *file) : api(api), file(file) {}
    ~ZipEntry() { api.zip_fclose(file); }
    const ZipApi &api;
    zip_file_t *file;
};

} // namespace

GtfsFeed::GtfsFeed() = default;

GtfsFeed::~GtfsFeed()
{
    if (m_zip)
        ZipApi::get()->zip_discard(m_zip);
}

// A folder or zip without stops.txt still counts as opened; has() then tells which tables exist.
GtfsFeed::Outcome GtfsFeed::open(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        m_error = path + QStringLiteral(": no such file or folder");
        return Outcome::NotFound;
    }
    if (info.isDir()) {
        findFolder(path);
        return Outcome::Opened;
    }
    // A FIFO or a device would block or never end the zip reader.
    if (RegularFile::check(path) != RegularFile::Outcome::Opened) {
        m_error = path + QStringLiteral(": not a regular file");
        return Outcome::Unreadable;
    }
    return openZip(path) ? Outcome::Opened : Outcome::Unreadable;
}

void GtfsFeed::findFolder(const QString &path)
{
    const QDir dir(path);
    m_folder = dir.absolutePath();
    if (dir.exists(AnchorFile))
        return;
    // Only direct subfolders are tried, sorted by name, so the choice does not depend on directory
    // order; without a match m_folder stays the given path.
    const QStringList children = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &child : children) {
        if (QFileInfo::exists(dir.filePath(child + u'/' + AnchorFile))) {
            m_folder = dir.filePath(child);
            return;
        }
    }
}

bool GtfsFeed::openZip(const QString &path)
{
    const ZipApi *api = ZipApi::get();
    if (!api) {
        m_error = path + QStringLiteral(": cannot read a zip without %1").arg(QLatin1String(ZipApi::libraryName()));
        return false;
    }
    // Once a zip is open the library stays loaded: ZipApi::get() is not null.
    int code = 0;
    m_zip = api->zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!m_zip) {
        zip_error_t error;
        api->zip_error_init_with_code(&error, code);
        // The text is copied into a QString here because it belongs to `error` and goes with
        // zip_error_fini().
        m_error = path +
                  QStringLiteral(": not a readable zip (%1)").arg(QString::fromUtf8(api->zip_error_strerror(&error)));
        api->zip_error_fini(&error);
        return false;
    }
    // The shallowest stops.txt names the feed's folder; packers' side folders
    // such as __MACOSX/ hold copies deeper down or with other names.
    const zip_int64_t entries = api->zip_get_num_entries(m_zip, 0);
    int bestDepth = -1;
    for (zip_int64_t i = 0; i < entries; ++i) {
        const char *raw = api->zip_get_name(m_zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!raw)
            continue;
        const QString name = QString::fromUtf8(raw);
        // The slash keeps a name such as old_stops.txt from matching.
        if (name != AnchorFile && !name.endsWith(u'/' + AnchorFile))
            continue;
        if (name.startsWith(QStringLiteral("__MACOSX/")))
            continue;
        const int depth = static_cast<int>(name.count(u'/'));
        // Strictly less, so the first of equally shallow entries stays. From feed/stops.txt, 14
        // characters less 9 leave the prefix feed/.
        if (bestDepth < 0 || depth < bestDepth) {
            bestDepth = depth;
            m_zipPrefix = name.left(name.size() - AnchorFile.size());
        }
    }
    return true;
}

QString GtfsFeed::entryName(const QString &name) const
{
    return m_zipPrefix + name;
}

bool GtfsFeed::has(const QString &name) const
{
    // An empty table counts as absent in each of the three cases.
    if (m_inMemory)
        return !m_files.value(name).isEmpty();
    if (!m_zip)
        return QFileInfo(m_folder + u'/' + name).size() > 0;
    const ZipApi &api = *ZipApi::get();
    zip_stat_t stat;
    api.zip_stat_init(&stat);
    if (api.zip_stat(m_zip, entryName(name).toUtf8().constData(), 0, &stat) != 0)
        return false;
    return (stat.valid & ZIP_STAT_SIZE) && stat.size > 0;
}

CsvStream::Source GtfsFeed::source(const QString &name) const
{
    CsvStream::Source inner = rawSource(name);
    // The empty function for a missing table passes through unwrapped, so a caller can test for it
    // before reading.
    if (!inner || !m_watch)
        return inner;
    // Once the watcher says stop, the file reads as cut off, and the load ends there.
    return [inner, watch = m_watch](char *buffer, qint64 size) -> qint64 {
        const qint64 got = inner(buffer, size);
        // The watcher hears of the bytes after they are read; its false turns into -1, which
        // CsvStream takes as a failed source.
        if (got > 0 && !watch(got))
            return -1;
        return got;
    };
}

qint64 GtfsFeed::size(const QString &name) const
{
    if (m_inMemory)
        return m_files.value(name).size();
    if (!m_zip)
        return QFileInfo(m_folder + u'/' + name).size();
    const ZipApi &api = *ZipApi::get();
    zip_stat_t stat;
    api.zip_stat_init(&stat);
    if (api.zip_stat(m_zip, entryName(name).toUtf8().constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return 0;
    return static_cast<qint64>(stat.size);
}

CsvStream::Source GtfsFeed::rawSource(const QString &name) const
{
    if (!has(name))
        return {};
    if (m_inMemory) {
        // The position is shared, so copies of the source read on from one another instead of each
        // starting over; the lambda's own captures are const.
        auto at = std::make_shared<qsizetype>(0);
        const QByteArray bytes = m_files.value(name);
        return [bytes, at](char *buffer, qint64 size) -> qint64 {
            const qint64 n = std::min<qint64>(size, bytes.size() - *at);
            std::copy_n(bytes.constData() + *at, n, buffer);
            *at += n;
            return n;
        };
    }
    if (!m_zip) {
        auto file = std::make_shared<QFile>(m_folder + u'/' + name);
        // A table that is present but cannot be opened gives a source that fails on its first
        // read, unlike the empty function for a missing one.
        if (RegularFile::openForReading(*file) != RegularFile::Outcome::Opened)
            return [](char *, qint64) -> qint64 { return -1; };
        return [file](char *buffer, qint64 size) { return file->read(buffer, size); };
    }
    const ZipApi &api = *ZipApi::get();
    zip_file_t *raw = api.zip_fopen(m_zip, entryName(name).toUtf8().constData(), 0);
    if (!raw)
        return [](char *, qint64) -> qint64 { return -1; };
    auto entry = std::make_shared<ZipEntry>(api, raw);
    return [entry](char *buffer, qint64 size) -> qint64 {
        // Like QFile::read(), zip_fread() returns 0 at the end and -1 on error, which is what
        // Source asks for.
        return entry->api.zip_fread(entry->file, buffer, static_cast<zip_uint64_t>(size));
    };
}
