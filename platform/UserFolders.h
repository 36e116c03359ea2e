#pragma once

#include <QString>
#include <QStringList>

// Where the user's own files live, each kind in one place, so that a user
// who wants to start afresh, or to carry their work to another machine,
// finds everything:
//
//   configFolder()  $XDG_CONFIG_HOME/lumica482/ (~/.config/lumica482/): every
//                   setting of ours, the settings file <program>.in4, voice.ini,
//                   webpanel.ini, board-view.ini and whatever comes later.
//                   設定を初期状態に戻す empties this folder and nothing else.
//   routesFolder()  $XDG_DATA_HOME/lumica482/routes/ (~/.local/share/...): the
//                   routes a user makes or imports, with their announcement,
//                   timetable and reading files. A reset of the settings keeps
//                   them: they are the user's work, not settings.
//
// New routes (the GTFS import, and anything else that writes routes) go where
// newRoutesFolder() says: into the fare folder option when it names a folder
// of the user's, otherwise into routesFolder(), which the writer proposes to
// the user and then puts into the option, so that the panel's リセット reads
// what was written. Nothing of ours is ever written into the working folder
// by default (for a newcomer that is the source checkout) nor into the
// program's own data folder (DataFolders), which belongs to the installation.
namespace UserFolders {

QString configFolder();
// A file of ours in the configuration folder.
QString configFile(const QString &name);
QString routesFolder();

// True when `folder` is the program's own data (its bundled demo routes and
// sounds) or lies inside it.
bool isProgramData(const QString &folder);

struct RouteDestination
{
    QString folder;
    // The fare folder option does not name a folder the user's routes may go
    // into: `folder` is routesFolder(), to be proposed and then set.
    bool proposed = false;
};
RouteDestination newRoutesFolder(const QString &fareFolderOption);

// Removes every file and folder inside configFolder(); what could not be
// removed is named in the answer (empty when all went).
QStringList resetConfig();

} // namespace UserFolders
