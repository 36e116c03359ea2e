#pragma once

#include "gtfs/GtfsIndex.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

// A feed read whole for choosing a route, on whatever thread runs it: its
// fares and readings too, a fault in the fares kept in the index's
// fareProblem so that the routes still show. The bytes read are told as
// they go, and a stop asked from another thread ends the reading soon.
class GtfsFeedLoad
{
public:
    enum class Outcome { Loaded, Cancelled, Failed };

    struct Result
    {
        Outcome outcome = Outcome::Failed;
        QString error; // names the feed, the file, the line and the fault
        std::shared_ptr<GtfsIndex> index;
    };

    // Bytes read so far, of the feed's files the import reads.
    using Progress = std::function<void(qint64 done, qint64 total)>;

    static Result run(const QString &path, const std::atomic_bool &cancel, const Progress &progress = {});
};
