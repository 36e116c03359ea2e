#pragma once

#include <QByteArray>
#include <QString>

// A starter announcement file, or why there is none.
struct StarterTapeResult
{
    QByteArray bytes;
    QString error;
};

// The announcements a route starts with, made from its fare file's stop
// names: an opening one naming the last stop, then "次は、NAMEです。" for every
// later stop ("次は、終点、NAMEです。" for the last), each of which also steps
// the board, with the plain chime (sound flag 1) and the terminus chime (3)
// for the last; worded as StarterWording has it.
class StarterTape
{
public:
    static StarterTapeResult fromFareFile(const QByteArray &fareFile);
};
