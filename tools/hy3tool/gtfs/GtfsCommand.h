/*
 * Declares the command object behind the gtfs subcommand. Its private steps share one Options
 * value for the parsed arguments and pass the feed, index and import request by reference, so
 * whoever calls a step owns what it fills. Between steps the class itself keeps nothing but
 * references to the two output arrays.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "gtfs/GtfsLoader.h"

// Forward declarations are enough for types used only by reference. GtfsLoader.h has to be
// included, because its nested Options and Result cannot be declared ahead.
struct GtfsFeedList;
struct GtfsIndex;
struct GtfsImportRequest;
class GtfsFeed;

// "hy3tool gtfs": lists what a GTFS-JP feed holds and imports one stop pattern
// of it as a fare file with its announcement file. Exit codes as hy3tool's.
class GtfsCommand
{
public:
    GtfsCommand(QByteArray &out, QByteArray &err) : m_out(out), m_err(err) {}

    int run(const QStringList &arguments);

private:
    struct Options
    {
        QStringList positional;
        QString route, pattern, trip, number, from, to, conflicts, encoding, distanceUnit, overlap, departure;
        // Each replacement is off until it is set, so a default Options permits none.
        bool replaceUnmappable = false;
        bool replaceTape = false;
        bool replaceReadings = false;
    };

    int list(const QStringList &arguments);
    int import(const QStringList &arguments);
    bool parse(const QStringList &arguments, bool forImport, Options &options);
    int load(const QString &path, const Options &options, bool forImport, GtfsFeed &feed, GtfsIndex &index);
    int readList(const QString &path, const Options &options, GtfsFeedList &list);
    int openFeed(const QString &path, GtfsFeed &feed);
    GtfsLoader::Options loaderOptions(const Options &options, bool forImport) const;
    int loaded(const QString &path, const GtfsLoader::Result &result);
    int chooseRequest(const GtfsIndex &index, const Options &options, GtfsImportRequest &request);
    void printProblems(const GtfsFeedList &list);
    int choosePattern(const GtfsIndex &index, const Options &options, int &pattern);
    int choosePosition(const GtfsIndex &index, int pattern, const QString &text, bool isTo, int after, int &position);
    void printRoute(const GtfsFeedList &list, int route, bool withStops);
    int usage(const QString &problem);
    int refused(const QString &text);
    void error(const QString &text);

    // References, not copies: the caller's arrays must outlive this object.
    QByteArray &m_out;
    QByteArray &m_err;
};
