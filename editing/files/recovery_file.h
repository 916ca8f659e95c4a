// The recovery file: where an unsaved graph goes when the desktop ends the
// program, and how the next start finds it. It lives in the user's state
// folder, $XDG_STATE_HOME/virlan (by default ~/.local/state/virlan); the
// program keeps nothing else there.
#pragma once

#include "editing/files/edge_list_format.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace recovery {

// $XDG_STATE_HOME/virlan when XDG_STATE_HOME is an absolute path; else
// (unset, empty or relative, which the base directory rules say to ignore)
// $HOME/.local/state/virlan.
QString folder();

// Writes items as an edge list file under a new name in the folder:
// "recovered.txt", or "recovered-2.txt", "recovered-3.txt"... when that is
// taken, so that two windows ended together both keep their graph. The bytes
// and the way they are written are those of the save (edgefile::saveFile).
// Folders on the way that are missing are made with mode 0700, the file gets
// mode 0600. Returns the file's path. An empty list is no work to keep:
// nothing is written and the result is empty. Throws InOutError; a failed
// write leaves no file behind.
QString keep(const QStringList &items);

// The recovery file that a start offers: the most recently written one (the
// highest number among files written at the same moment); empty when there is
// none. An empty file there is what a write ended half way left: it is
// removed and never offered.
QString pending();

// The pairs of the recovery file at path, read by the load's rules, and the
// file removed once read: the graph is then the window's unsaved work. Throws
// InOutError as the load does, and then leaves the file for the next start.
std::vector<edgefile::VertexPair> take(const QString &path);

// Removes the recovery file at path: the user declined its graph.
void discard(const QString &path);

// The question a start asks before it takes the file's graph (Да, Нет).
QString offerQuestion();

} // namespace recovery
