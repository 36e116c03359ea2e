/*
 * Runs the list and import commands on a GTFS feed. Both parse their options first and then open
 * and load the feed; list prints routes, patterns and problems, while import picks a pattern and a
 * part of it, has GtfsRouteImport make the records and GtfsRouteFiles write them. Output and
 * messages gather in m_out and m_err. The helpers that find a fault report it themselves and
 * return an exit code, which callers pass on when it is not 0, so Success has to stay 0.
 */
#include "tools/hy3tool/gtfs/GtfsCommand.h"

#include "tools/hy3tool/Hy3Tool.h"
#include "gtfs/GtfsFeed.h"
#include "gtfs/GtfsFeedList.h"
#include "gtfs/GtfsLoader.h"
#include "gtfs/GtfsRouteFiles.h"
#include "gtfs/GtfsRouteImport.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

const char *const GtfsHelp =
    "Usage: hy3tool gtfs list FEED [--route ROUTE] [--encoding cp932]\n"
    "       hy3tool gtfs import FEED --route ROUTE [--pattern P] --number N OUT.hy3\n"
    "       hy3tool gtfs import FEED --trip TRIP --number N OUT.hy3\n"
    "Reads a GTFS-JP feed (its zip, or a folder of its files) as bus operators\n"
    "publish them.\n"
    "\n"
    "  list     every route with its stop patterns: the ordered stop lists its\n"
    "           trips run, numbered 1... from the first trip in trips.txt, with\n"
    "           the number of trips and first and last stop; with --route, the\n"
    "           stops of each pattern of that route by position. It also lists\n"
    "           the trips left out for a row of stop_times.txt that cannot be\n"
    "           read (file, line and reason), rows of no known trip, and the\n"
    "           fare conflicts: a zone pair that the rules give more than one\n"
    "           price (loops that pass a stop twice are priced per visit)\n"
    "  import   one pattern as the fare file OUT.hy3 of route N, and beside it\n"
    "           the announcement file NNtp.csv, the timetable NNtt.csv, the\n"
    "           reading table readings.csv (these three in code page 932) and\n"
    "           the stop names in other languages names.csv (UTF-8)\n"
    "  --encoding cp932  the feed's text is Shift_JIS, as in older Japanese\n"
    "           feeds (the default is UTF-8)\n"
    "\n"
    "hy3tool gtfs import --help tells more about the import.\n";

// The limits and defaults quoted here are plain text, not built from the constants, so a change to
// an option's range or name in the code below has to be made here as well.
const char *const ImportHelp =
    "Usage: hy3tool gtfs import FEED (--route ROUTE [--pattern P] | --trip TRIP)\n"
    "                           --number N [--from A] [--to B]\n"
    "                           [--conflicts first|lowest|highest|ride]\n"
    "                           [--distance-unit m|km] [--overlap N] [--departure T]\n"
    "                           [--encoding cp932] [--replace-unmappable]\n"
    "                           [--replace-tape] [--replace-readings] OUT.hy3\n"
    "  --route ROUTE   route_id as list shows it; --pattern its pattern (default 1)\n"
    "  --trip TRIP     the pattern that this trip runs\n"
    "  --number N      the route number the board is set to (0 to 99999); the\n"
    "                  announcements go to NNtp.csv beside OUT.hy3\n"
    "  --from, --to    import a part: a position in the pattern (1...), or a stop\n"
    "                  by stop_id or name (stop:ID forces a stop, e.g. stop:0102)\n"
    "  --conflicts R   which price a cell takes where rules equally specific give\n"
    "                  one zone pair more than one price: ride (the default) the\n"
    "                  lowest not below the fare from the same ticket to the stop\n"
    "                  before, since a ride's fare never falls as it goes on, and\n"
    "                  above the price the pair took at an earlier visit on the\n"
    "                  same ride where one is; the first rule in fare_rules.txt\n"
    "                  where every price would fall; first the first rule;\n"
    "                  lowest; highest. The cell of the ticket issued at the stop\n"
    "                  itself takes the lowest under ride. Every conflict is\n"
    "                  listed with the cells it touched.\n"
    "  --distance-unit m|km  the unit of shape_dist_traveled; by default it is\n"
    "                  told from the trip's extent against the straight lines\n"
    "                  between its stops' coordinates (metres when they cannot tell)\n"
    "  --overlap N     a pattern of more than 150 stops is refused with a split\n"
    "                  into parts; N is how many stops the suggested parts share\n"
    "                  (default 1, the stop where one ends and the next begins)\n"
    "  --departure T   of a trip that frequencies.txt repeats: the timetable is of\n"
    "                  its departure at T (H:MM or H:MM:SS); the earliest by default\n"
    "  --encoding cp932  the feed's text is Shift_JIS (default UTF-8)\n"
    "  --replace-unmappable  write \xE3\x80\x93 for characters code page 932 cannot hold,\n"
    "                  instead of refusing the stop; a reading it cannot hold\n"
    "                  gives way to the name, and is listed\n"
    "  --replace-tape  write NNtp.csv even where it exists: by default an existing\n"
    "                  announcement file, which may hold your own readings, is kept\n"
    "  --replace-readings  give the names the feed's readings in readings.csv\n"
    "                  even where the file already has a reading of its own\n"
    "One record per stop: the name, ticket number 1...N, columns 1 to 60 the fare\n"
    "from the stop of ticket i to this one by the feed's fare rules (0 before the\n"
    "ticket is issued, or where no rule applies: those are listed; at the stop of\n"
    "ticket i itself the fare of its zone to itself, 0 without such a rule),\n"
    "column 61 the stepping sound (1, 3 at the last stop), column 62 the distance\n"
    "from the first stop in units of 100 m from shape_dist_traveled.\n"
    "The fare file and a new announcement file are written together or not at all.\n"
    "A part of more than 60 stops keeps the fares of tickets 61 on in NNx.hy3 (its\n"
    "column i the fare of ticket 60 + i), which the colour LCD board shows; the\n"
    "segment board shows tickets 1 to 60. A part of more than 150 stops is refused.\n"
    "Each part numbers its tickets from 1, so a ride across two parts has no fare\n"
    "on the board.\n"
    "A trip with a row of stop_times.txt that cannot be read is left out; the\n"
    "other trips import.\n"
    "The feed's readings of the stop names are added to readings.csv beside\n"
    "OUT.hy3 (made when missing): names new to it are appended, a name it has\n"
    "keeps its reading unless --replace-readings; comments and other rows stay.\n"
    "Files written, all in the folder of OUT.hy3 (NN the route number N):\n"
    "  OUT.hy3       the fare file\n"
    "  NNtp.csv      the announcements (kept when there is one, unless --replace-tape)\n"
    "  NNtt.csv      the timetable of the pattern's first trip, for the automatic\n"
    "                run (none when the trip times fewer than two of its stops)\n"
    "  readings.csv  the feed's readings of the stop names, added to the table\n"
    "  names.csv     the feed's names of the stops in other languages, added\n"
    "  NNx.hy3       the fares of tickets 61 on, of a part of more than 60 stops\n"
    "Exit codes: 0 done, 2 wrong usage, 3 the feed was refused (the message names\n"
    "what; nothing is written), 4 a file could not be read or written.\n";

// Hours are not wrapped at 24, as GTFS times run on past midnight: 90000 seconds give 25:00:00.
// The value must not be negative.
QString clock(int seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Accepts ASCII digits only, leading zeros included, within low to high.
std::optional<int> wholeNumber(const QString &text, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt alone would also take a sign or surrounding spaces, so "+5" and " 5" are turned away
    // here. Empty text passes this loop and fails on ok, as does a number too large for an int.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

// "7:20" or "07:20:00" as seconds after midnight; hours may pass 23.
std::optional<int> departureTime(const QString &text)
{
    const QStringList parts = text.split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    // Hours go up to 47, for trips that run on into the next day. Minutes and seconds need exactly
    // two digits, so "7:5" is refused.
    const std::optional<int> hours = wholeNumber(parts[0], 0, 47);
    const std::optional<int> minutes = parts[1].size() == 2 ? wholeNumber(parts[1], 0, 59) : std::nullopt;
    const std::optional<int> seconds = parts.size() < 3 ? 0 : parts[2].size() == 2 ? wholeNumber(parts[2], 0, 59) : std::nullopt;
    if (!hours || !minutes || !seconds || parts[0].isEmpty())
        return std::nullopt;
    // "7:20" gives 7 * 3600 + 20 * 60 + 0 = 26400.
    return *hours * 3600 + *minutes * 60 + *seconds;
}

} // namespace

// The first argument picks the command and the rest go to it without that word. Asking for help is
// a success and goes to m_out; a missing or unknown command is wrong usage and goes to m_err.
int GtfsCommand::run(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return usage(QStringLiteral("gtfs takes list or import"));
    const QString command = arguments.first();
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        m_out += GtfsHelp;
        return Hy3Tool::Success;
    }
    if (command == QLatin1String("list"))
        return list(arguments.mid(1));
    if (command == QLatin1String("import"))
        return import(arguments.mid(1));
    return usage(QStringLiteral("unknown gtfs command \"%1\"").arg(command));
}

// Sorts the arguments into options and positional ones, which may be mixed in any order. False
// means the message has already been written, so the caller just returns UsageError. Options that
// belong to import are unknown to list.
bool GtfsCommand::parse(const QStringList &arguments, bool forImport, Options &options)
{
    for (qsizetype k = 0; k < arguments.size(); ++k) {
        const QString &a = arguments[k];
        // Whatever does not begin with two dashes counts as positional, even with a single dash;
        // the callers then check how many there are.
        if (!a.startsWith(QStringLiteral("--"))) {
            options.positional << a;
            continue;
        }
        if (forImport && a == QLatin1String("--replace-unmappable")) {
            options.replaceUnmappable = true;
            continue;
        }
        if (forImport && a == QLatin1String("--replace-tape")) {
            options.replaceTape = true;
            continue;
        }
        if (forImport && a == QLatin1String("--replace-readings")) {
            options.replaceReadings = true;
            continue;
        }
        // target points at the text that will receive the option's value. It stays null for an
        // unknown option, and for an import option given to list, and both end in the same message
        // below.
        QString *target = a == QLatin1String("--route") ? &options.route : nullptr;
        if (a == QLatin1String("--encoding"))
            target = &options.encoding;
        if (forImport) {
            if (a == QLatin1String("--pattern"))
                target = &options.pattern;
            else if (a == QLatin1String("--trip"))
                target = &options.trip;
            else if (a == QLatin1String("--number"))
                target = &options.number;
            else if (a == QLatin1String("--from"))
                target = &options.from;
            else if (a == QLatin1String("--to"))
                target = &options.to;
            else if (a == QLatin1String("--conflicts"))
                target = &options.conflicts;
            else if (a == QLatin1String("--distance-unit"))
                target = &options.distanceUnit;
            else if (a == QLatin1String("--overlap"))
                target = &options.overlap;
            else if (a == QLatin1String("--departure"))
                target = &options.departure;
        }
        if (!target) {
            usage(QStringLiteral("unknown option %1").arg(a));
            return false;
        }
        // The argument after the option is taken as its value whatever it looks like, and the loop
        // steps over it. An option given twice keeps the later value.
        if (k + 1 >= arguments.size()) {
            usage(QStringLiteral("%1 needs a value").arg(a));
            return false;
        }
        *target = arguments[++k];
    }
    // Values with a fixed set or range are checked here, before a feed is opened. An empty text
    // counts as not given, which leaves the default in force.
    if (!options.encoding.isEmpty() && options.encoding != QLatin1String("cp932")
        && options.encoding != QLatin1String("utf-8")) {
        usage(QStringLiteral("--encoding takes cp932 or utf-8"));
        return false;
    }
    // Only the check matters here; chooseRequest parses the text again and relies on this having
    // succeeded when it dereferences the result.
    if (!options.conflicts.isEmpty() && !FareConflict::parse(options.conflicts)) {
        usage(QStringLiteral("--conflicts takes first, lowest, highest or ride"));
        return false;
    }
    if (!options.distanceUnit.isEmpty() && options.distanceUnit != QLatin1String("m")
        && options.distanceUnit != QLatin1String("km")) {
        usage(QStringLiteral("--distance-unit takes m or km"));
        return false;
    }
    // The bound and the message both come from MaxTickets, so they change together. Because the
    // text is known to be a number in range, chooseRequest can convert it without checking.
    if (!options.overlap.isEmpty() && !wholeNumber(options.overlap, 0, GtfsRouteImport::MaxTickets - 1)) {
        usage(QStringLiteral("--overlap takes a number of stops, 0 to %1").arg(GtfsRouteImport::MaxTickets - 1));
        return false;
    }
    return true;
}

// Returns 0 when the feed is open, else the exit code after writing the feed's own message.
int GtfsCommand::openFeed(const QString &path, GtfsFeed &feed)
{
    if (feed.open(path) != GtfsFeed::Outcome::Opened) {
        error(feed.error());
        return Hy3Tool::FileError;
    }
    return Hy3Tool::Success;
}

// Translates the command's options into what the loader should read. A list tolerates fares that
// cannot be read, and printProblems then shows why; an import does not, and it also loads the
// readings.
GtfsLoader::Options GtfsCommand::loaderOptions(const Options &options, bool forImport) const
{
    GtfsLoader::Options what;
    what.fares = true;
    what.readings = forImport;
    what.faresOptional = !forImport;
    if (forImport) {
        // At most one of the two is filled, since import has refused a command with both or
        // neither.
        what.route = options.route.toUtf8();
        what.trip = options.trip.toUtf8();
    } else {
        // A list still covers the whole feed; the route named here is the one whose stops
        // printRoute will print one by one.
        what.stopsOfRoute = options.route.toUtf8();
    }
    if (options.encoding == QLatin1String("cp932"))
        what.encoding = GtfsTable::Encoding::Cp932;
    return what;
}

// Separates the two ways a load can fail: a file that cannot be read gives FileError, and any
// other outcome short of Loaded gives InputRefused. Both messages begin with the feed's path.
int GtfsCommand::loaded(const QString &path, const GtfsLoader::Result &result)
{
    if (result.outcome == GtfsLoader::Outcome::Unreadable) {
        error(path + QStringLiteral(": ") + result.error);
        return Hy3Tool::FileError;
    }
    if (result.outcome != GtfsLoader::Outcome::Loaded)
        return refused(path + QStringLiteral(": ") + result.error);
    return Hy3Tool::Success;
}

// The feed belongs to the caller and stays open after the index is filled.
int GtfsCommand::load(const QString &path, const Options &options, bool forImport, GtfsFeed &feed, GtfsIndex &index)
{
    if (const int code = openFeed(path, feed))
        return code;
    return loaded(path, GtfsLoader::load(feed, loaderOptions(options, forImport), index));
}

// The feed lives only during this call, so the list has to hold by itself what is printed later.
int GtfsCommand::readList(const QString &path, const Options &options, GtfsFeedList &list)
{
    GtfsFeed feed;
    if (const int code = openFeed(path, feed))
        return code;
    return loaded(path, GtfsLoader::list(feed, loaderOptions(options, false), list));
}

int GtfsCommand::list(const QStringList &arguments)
{
    // Help is looked for before parsing, so it is shown even when the other arguments are wrong.
    if (Hy3Tool::wantsHelp(arguments)) {
        m_out += GtfsHelp;
        return Hy3Tool::Success;
    }
    Options options;
    if (!parse(arguments, false, options))
        return Hy3Tool::UsageError;
    if (options.positional.size() != 1)
        return usage(QStringLiteral("gtfs list takes one FEED"));
    GtfsFeedList list;
    if (const int code = readList(options.positional[0], options, list))
        return code;
    // The value -1 marks an id that is not in the feed, since 0 is a valid index. One named route
    // is printed with its stops; without a name each route is printed without them.
    if (!options.route.isEmpty()) {
        const int route = list.routeById.value(options.route.toUtf8(), -1);
        if (route < 0)
            return refused(QStringLiteral("the feed has no route %1 (gtfs list FEED shows them)").arg(options.route));
        printRoute(list, route, true);
    } else {
        for (qsizetype r = 0; r < list.routes.size(); ++r)
            printRoute(list, static_cast<int>(r), false);
    }
    // The problems are those of the whole feed, even when a single route was asked for.
    printProblems(list);
    return Hy3Tool::Success;
}

// What the feed holds that an import cannot take as it is.
void GtfsCommand::printProblems(const GtfsFeedList &list)
{
    // Collects the loader's problems, then the reason the fares were not read, then a count of the
    // conflicts with one line for each, and writes them at the end. A feed without any of these
    // adds nothing.
    QStringList lines = list.problems;
    if (!list.fareProblem.isEmpty())
        lines << QStringLiteral("fares not read: ") + list.fareProblem;
    const QList<FareRuleIndex::Conflict> &conflicts = list.conflicts;
    if (!conflicts.isEmpty())
        lines << QStringLiteral("fare conflicts (one zone pair, more than one price): %1").arg(conflicts.size());
    for (const FareRuleIndex::Conflict &c : conflicts) {
        // A negative route means the conflict is not tied to one, and must be tested before it is
        // used as an index. An empty zone id likewise prints as "(any)", so a line can read "any
        // route, A -> (any)" with the prices after it.
        const QString route = c.route < 0 ? QStringLiteral("any route") : QStringLiteral("route ") + QString::fromUtf8(list.routes[c.route].id);
        const auto zone = [](const QByteArray &id) { return id.isEmpty() ? QStringLiteral("(any)") : QString::fromUtf8(id); };
        lines << QStringLiteral("  %1, %2 -> %3: %4").arg(route, zone(c.origin), zone(c.destination), FareConflict::describe(c.prices));
    }
    for (const QString &line : lines)
        m_out += line.toUtf8() + '\n';
}

// r is the index of the route in the list, which is also what an unusable trip stores as its
// route. The heading comes first, then the patterns, then the trips left out.
void GtfsCommand::printRoute(const GtfsFeedList &list, int r, bool withStops)
{
    const GtfsRoute &route = list.routes[r];
    QString line = QStringLiteral("route ") + QString::fromUtf8(route.id) + QStringLiteral(":");
    for (const QString &name : {route.shortName, route.longName}) {
        if (!name.isEmpty())
            line += u' ' + name;
    }
    if (!route.parentRoute.isEmpty())
        line += QStringLiteral(" (parent ") + route.parentRoute + u')';
    if (const QString agency = list.agencyOf(r); !agency.isEmpty())
        line += QStringLiteral(" [") + agency + u']';
    // No patterns can mean that the route has no trips at all, or that each one was left out; a
    // search through the unusable trips tells the two apart.
    if (route.patterns.isEmpty()) {
        const bool unusable = std::any_of(list.unusableTrips.cbegin(), list.unusableTrips.cend(),
                                          [r](const GtfsUnusableTrip &trip) { return trip.route == r; });
        line += unusable ? QStringLiteral(", no usable trips") : QStringLiteral(", no trips");
    }
    m_out += line.toUtf8() + '\n';
    for (qsizetype p = 0; p < route.patterns.size(); ++p) {
        // route.patterns holds indexes into the list's patterns, while the number printed is the
        // place within the route. With indexes 4 and 7, pattern 2 is list.patterns[7]; that 2 is
        // what --pattern takes.
        const GtfsListedPattern &pattern = list.patterns[route.patterns[p]];
        QString text = QStringLiteral("  pattern %1: %2 stops, %3 trip%4, ")
                           .arg(p + 1)
                           .arg(pattern.stopCount)
                           .arg(pattern.trips)
                           .arg(pattern.trips == 1 ? QString() : QStringLiteral("s"));
        text += pattern.first.name + QStringLiteral(" -> ") + pattern.last.name;
        text += QStringLiteral(", first trip ") + QString::fromUtf8(pattern.firstTrip);
        // A negative departure means there is no time to show, and clock could not format it. When
        // the earliest and latest are equal, one time is printed instead of a range.
        if (pattern.earliestDeparture >= 0) {
            text += QStringLiteral(", departs ") + clock(pattern.earliestDeparture);
            if (pattern.latestDeparture != pattern.earliestDeparture)
                text += QStringLiteral(" to ") + clock(pattern.latestDeparture);
        }
        if (!pattern.firstTripFrequencies.isEmpty())
            text += QStringLiteral(" (") + QString::fromUtf8(pattern.firstTrip) + QStringLiteral(": ") +
                    pattern.firstTripFrequencies.english + u')';
        if (const int cells = pattern.conflictingCells)
            text += QStringLiteral(", %1 fare cell%2 with conflicting prices").arg(cells).arg(cells == 1 ? QString() : QStringLiteral("s"));
        m_out += text.toUtf8() + '\n';
        if (!withStops)
            continue;
        // s + 1 is the position that --from and --to accept.
        for (qsizetype s = 0; s < pattern.stops.size(); ++s) {
            const GtfsListedStop &stop = pattern.stops[s];
            m_out += QStringLiteral("    %1 ").arg(s + 1, 2).toUtf8() + stop.name.toUtf8() + " (" + stop.id + ")\n";
        }
    }
    for (const GtfsUnusableTrip &trip : list.unusableTrips) {
        if (trip.route == r)
            m_out += "  trip " + trip.id + " unusable: " + trip.reason.toUtf8() + '\n';
    }
}

// Sets pattern to an index into index.patterns, not to the number the user sees. A trip, when
// given, decides alone; otherwise the route and its pattern number do. On a refusal the message
// has been written and the code is not 0.
int GtfsCommand::choosePattern(const GtfsIndex &index, const Options &options, int &pattern)
{
    if (!options.trip.isEmpty()) {
        // Unusable trips are looked up first so that the user learns the reason; the lookup below
        // could only say that there is no such trip with stop times.
        if (const GtfsUnusableTrip *bad = index.unusableTrip(options.trip.toUtf8()))
            return refused(QStringLiteral("trip %1 cannot be imported: %2").arg(options.trip, bad->reason));
        pattern = index.patternOfTrip.value(options.trip.toUtf8(), -1);
        if (pattern < 0)
            return refused(QStringLiteral("the feed has no trip %1 with stop times").arg(options.trip));
        return Hy3Tool::Success;
    }
    const int route = index.routeById.value(options.route.toUtf8(), -1);
    if (route < 0)
        return refused(QStringLiteral("the feed has no route %1 (gtfs list FEED shows them)").arg(options.route));
    const QList<int> &patterns = index.routes[route].patterns;
    // Has to be settled before a number is chosen: the default of 1 would otherwise index an empty
    // list. The message gives the reason for each unusable trip of the route, or says that it has
    // no trips.
    if (patterns.isEmpty()) {
        QStringList bad;
        for (const GtfsUnusableTrip &trip : index.unusableTrips) {
            if (trip.route == route)
                bad << QStringLiteral("trip %1 (%2)").arg(QString::fromUtf8(trip.id), trip.reason);
        }
        if (bad.isEmpty())
            return refused(QStringLiteral("route %1 has no trips").arg(options.route));
        return refused(QStringLiteral("route %1 has no usable trips: %2").arg(options.route, bad.join(QStringLiteral("; "))));
    }
    // The upper limit is the route's own number of patterns. With three patterns, 0, 4 and "x" are
    // all refused with the range 1 to 3.
    const std::optional<int> number = options.pattern.isEmpty() ? 1 : wholeNumber(options.pattern, 1, static_cast<int>(patterns.size()));
    if (!number)
        return refused(QStringLiteral("route %1 has patterns 1 to %2, not \"%3\"").arg(options.route).arg(patterns.size()).arg(options.pattern));
    // Back from the 1-based number to the stored index: --pattern 2 takes patterns[1].
    pattern = patterns[*number - 1];
    return Hy3Tool::Success;
}

// A whole number is a position; anything else, or "stop:" and anything, names
// a stop by id or name. The end of a part is sought after its start, last
// first, so that a loop's --to of its first stop means its return there.
int GtfsCommand::choosePosition(const GtfsIndex &index, int p, const QString &text, bool isTo, int after, int &position)
{
    const QList<int> &stops = index.patterns[p].stops;
    const bool forced = text.startsWith(QStringLiteral("stop:"));
    if (!forced) {
        // The lower limit of 0 makes "0" fail as a position outside the pattern instead of being
        // sought as a name. Digits are read as a number even with leading zeros: "0102" means
        // position 102, and only stop:0102 means the stop with that id. A number too large for an
        // int falls through to the search by id or name.
        if (const std::optional<int> number = wholeNumber(text, 0, std::numeric_limits<int>::max())) {
            if (*number < 1 || *number > stops.size())
                return refused(QStringLiteral("position %1 is outside 1 to %2 of the pattern (for a stop by its id write stop:%1)")
                                   .arg(text)
                                   .arg(stops.size()));
            position = *number;
            return Hy3Tool::Success;
        }
    }
    // The 5 is the length of "stop:".
    const QString wanted = forced ? text.mid(5) : text;
    const QByteArray id = wanted.toUtf8();
    for (qsizetype k = 0; k < stops.size(); ++k) {
        // k counts the steps and s is the stop looked at. For the end of a part s runs backwards:
        // of 5 stops, k = 0 looks at s = 4.
        const qsizetype s = isTo ? stops.size() - 1 - k : k;
        const GtfsStop &stop = index.stops[stops[s]];
        // Positions are s + 1 and must lie beyond after, so a part found this way ends later than
        // it starts. In the loop A, B, C, A with --from 1, --to A matches at s = 3 and gives
        // position 4. For a start, after is 0 and rules nothing out.
        if (s + 1 > after && (stop.id == id || stop.name == wanted)) {
            position = static_cast<int>(s + 1);
            return Hy3Tool::Success;
        }
    }
    return refused(QStringLiteral("the pattern has no stop \"%1\"%2 (gtfs list FEED --route ROUTE shows its stops)")
                       .arg(wanted, isTo ? QStringLiteral(" after its start") : QString()));
}

// Checks the command line, loads the feed, settles the request, computes the records and only then
// writes files, so a refusal in an earlier step leaves the folder as it was. The report is put
// together last, from what was really written.
int GtfsCommand::import(const QStringList &arguments)
{
    if (Hy3Tool::wantsHelp(arguments)) {
        m_out += ImportHelp;
        return Hy3Tool::Success;
    }
    Options options;
    if (!parse(arguments, true, options))
        return Hy3Tool::UsageError;
    if (options.positional.size() != 2)
        return usage(QStringLiteral("gtfs import takes FEED and OUT.hy3"));
    // The two are equal when both options are given or neither is, and both cases are wrong usage.
    if (options.route.isEmpty() == options.trip.isEmpty())
        return usage(QStringLiteral("gtfs import takes either --route or --trip"));
    if (!options.trip.isEmpty() && !options.pattern.isEmpty())
        return usage(QStringLiteral("--pattern goes with --route, not --trip"));
    // The length is checked apart from the value: "000012" is 12 and in range, but its six digits
    // are refused.
    const std::optional<int> number = wholeNumber(options.number, 0, 99999);
    if (options.number.isEmpty() || options.number.size() > 5 || !number)
        return usage(QStringLiteral("--number takes the route number, 0 to 99999"));

    GtfsFeed feed;
    GtfsIndex index;
    if (const int code = load(options.positional[0], options, true, feed, index))
        return code;
    // Fields that chooseRequest does not set keep the values the request starts with.
    GtfsImportRequest request;
    if (const int code = chooseRequest(index, options, request))
        return code;
    // A pattern that cannot become a fare file is refused here, before a file is touched.
    const GtfsImportResult result = GtfsRouteImport::run(index, request);
    if (result.outcome != GtfsImportResult::Outcome::Imported)
        return refused(result.error);

    const QString out = options.positional[1];
    // Made from the number, not from the text typed, so leading zeros are gone: --number 007 gives
    // "7" in the file names and the report.
    const QString fileNumber = QString::number(*number);
    const GtfsPattern &pattern = index.patterns[request.pattern];
    const GtfsRoute &route = index.routes[pattern.route];
    GtfsRouteFiles::Choices choices;
    choices.replaceTape = options.replaceTape;
    choices.replaceReadings = options.replaceReadings;
    choices.heading = GtfsRouteFiles::tripHeading(index, request.pattern);
    // The option's spelling is handed down from here, as the code that writes the files does not
    // parse the command line.
    choices.readingsHint = QStringLiteral("--replace-readings");
    const GtfsRouteFiles::Written written = GtfsRouteFiles::write(out, fileNumber, result, choices);
    if (!written.ok) {
        error(written.error);
        return Hy3Tool::FileError;
    }

    // The reverse of what choosePattern does: finds the stored index among the route's patterns
    // and adds 1. The report thus shows the number that list shows, also when the pattern was
    // chosen by --trip.
    const int patternNumber = static_cast<int>(route.patterns.indexOf(request.pattern)) + 1;
    QStringList lines;
    // The last stop is worked out from the records, one per stop, so it is right without --to as
    // well: a start at 3 with 10 records reads "stops 3 to 12".
    lines << QStringLiteral("route %1 pattern %2 (first trip %3), stops %4 to %5 of %6, as route %7")
                 .arg(QString::fromUtf8(route.id), QString::number(patternNumber), QString::fromUtf8(pattern.firstTrip),
                      QString::number(request.from), QString::number(request.from + result.records.size() - 1),
                      QString::number(pattern.stops.size()), fileNumber);
    lines << written.lines;
    // Only a note, since the files are already written and any name is allowed. The folder is left
    // out of the comparison: with --number 7, a path ending in 7.hy3 gives no note and one ending
    // in town.hy3 does.
    if (QFileInfo(out).fileName() != fileNumber + QStringLiteral(".hy3"))
        lines << QStringLiteral("note: the program reads route %1 from %1.hy3").arg(fileNumber);
    lines << result.summary;
    // Just the trips of the imported route are named; index.problems below is added as it stands.
    for (const GtfsUnusableTrip &trip : index.unusableTrips) {
        if (trip.route == pattern.route)
            lines << QStringLiteral("trip %1 of this route left out: %2").arg(QString::fromUtf8(trip.id), trip.reason);
    }
    lines << index.problems;
    m_out += lines.join(u'\n').toUtf8() + '\n';
    return Hy3Tool::Success;
}

// The order matters: positions are looked up inside the chosen pattern, and the start has to be
// known before the end, which is sought after it. The first choice that fails ends the work with
// its own code and message.
int GtfsCommand::chooseRequest(const GtfsIndex &index, const Options &options, GtfsImportRequest &request)
{
    if (const int code = choosePattern(index, options, request.pattern))
        return code;
    if (!options.from.isEmpty()) {
        // The start may be the first stop, so nothing is ruled out: after is 0.
        if (const int code = choosePosition(index, request.pattern, options.from, false, 0, request.from))
            return code;
    }
    if (!options.to.isEmpty()) {
        if (const int code = choosePosition(index, request.pattern, options.to, true, request.from, request.to))
            return code;
    }
    request.replaceUnmappable = options.replaceUnmappable;
    // Dereferencing is allowed because parse has already turned away any text that FareConflict
    // cannot read.
    if (!options.conflicts.isEmpty())
        request.conflicts = *FareConflict::parse(options.conflicts);
    // Without the option neither branch runs, and the unit is left to be told from the trip
    // itself, as the help says.
    if (options.distanceUnit == QLatin1String("m"))
        request.distanceUnit = GtfsImportRequest::DistanceUnit::Metres;
    else if (options.distanceUnit == QLatin1String("km"))
        request.distanceUnit = GtfsImportRequest::DistanceUnit::Kilometres;
    if (!options.overlap.isEmpty())
        request.overlap = options.overlap.toInt();
    // Unlike the other values, the time is checked here, once the feed is loaded. A wrong one
    // still counts as wrong usage, and nothing has been written yet.
    if (!options.departure.isEmpty()) {
        const std::optional<int> at = departureTime(options.departure);
        if (!at)
            return usage(QStringLiteral("--departure takes a time, H:MM or H:MM:SS"));
        request.departure = *at;
    }
    return Hy3Tool::Success;
}

// Writes the message with a pointer to the help and returns the code, so that a caller can report
// and leave in one statement. parse ignores the code and returns false instead.
int GtfsCommand::usage(const QString &problem)
{
    error(problem);
    m_err += "Try: hy3tool gtfs --help\n";
    return Hy3Tool::UsageError;
}

// For input that was read but cannot be used, such as an unknown route or stop; files that cannot
// be read or written go through error with FileError.
int GtfsCommand::refused(const QString &text)
{
    error(text);
    return Hy3Tool::InputRefused;
}

// Adds one line to m_err and leaves the choice of exit code to the caller.
void GtfsCommand::error(const QString &text)
{
    m_err += "hy3tool: " + text.toUtf8() + '\n';
}
