#pragma once

#include "gtfs/CsvStream.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct zip;

// The files of a feed, as a folder or a zip of them. Either may hold the
// files in one subfolder, as some operators pack them; the folder that holds
// stops.txt is taken as the feed. The zip is read by streaming each entry, so
// a feed never has to fit in memory unpacked.
class GtfsFeed
{
public:
    enum class Outcome { Opened, NotFound, Unreadable };

    GtfsFeed();
    ~GtfsFeed();
    GtfsFeed(const GtfsFeed &) = delete;
    GtfsFeed &operator=(const GtfsFeed &) = delete;

    Outcome open(const QString &path);
    // A feed held in memory, file name to bytes, as the fuzz target makes them.
    void openFiles(const QHash<QString, QByteArray> &files) { m_files = files; m_inMemory = true; }
    QString error() const { return m_error; }

    // True when the feed has the file and it holds at least one byte: feeds
    // often carry optional files that are empty.
    bool has(const QString &name) const;

    // A source of the file's bytes for CsvStream; it returns -1 once the file
    // cannot be read further. Empty when the feed lacks the file.
    CsvStream::Source source(const QString &name) const;

    // The size of the file unpacked, 0 when the feed lacks it.
    qint64 size(const QString &name) const;

    // Told the bytes of every piece a source hands out, on the reading
    // thread; returning false stops the reading there, as a file cut off.
    using Watch = std::function<bool(qint64 bytes)>;
    void setWatch(Watch watch) { m_watch = std::move(watch); }

private:
    CsvStream::Source rawSource(const QString &name) const;
    bool openZip(const QString &path);
    void findFolder(const QString &path);
    QString entryName(const QString &name) const;

    zip *m_zip = nullptr;
    QHash<QString, QByteArray> m_files;
    bool m_inMemory = false;
    QString m_folder;     // the files' folder, for a feed that is a folder
    QString m_zipPrefix;  // "" or "sub/" inside the zip
    QString m_error;
    Watch m_watch;
};
