#pragma once

#include "platform/SafeFileWriter.h"

#include <QString>

#include <functional>

class Form1;
class frmCtl;

// The settings file of the running program: SaveIni at the end, LoadIni as
// the last step of the start-up. Both report their own failures in a box.
namespace mdlIniIo {

struct Windows
{
    Form1 &board;
    frmCtl &panel;
    // The ticket plug-in page's SetPlgin, the last step of restoring the
    // options (its result is not used); none loads nothing.
    std::function<void(const QString &pluginFile)> setPlgin = {};
};

// Collects the cells, the options, the panel and the board, then writes the
// file whole or, on a failure, not at all (the previous file stays).
void SaveIni(const Windows &windows);

// Reads the file and applies it; a missing file changes nothing and says
// nothing. A value a control refuses stops the load there with a box.
void LoadIni(const Windows &windows);

// Before LoadIni: moves a copy an older version kept elsewhere into the
// folder of ours (once), then tells whether there is any settings file to
// read. False is a first start.
bool prepareFile();

// Seams for tests: the file's path (empty: where the running program keeps
// it) and the writer.
void setFilePath(const QString &path);
// Where the file is saved, and where it is read from at the start.
QString filePath();
QString readPath();
void setWriter(const SafeFileWriter &writer);

} // namespace mdlIniIo
