// The recovery file: where an unsaved graph is kept while the program runs and
// when the desktop ends it, and how the next start finds it. It lives in the
// user's state folder, $XDG_STATE_HOME/virlan (by default
// ~/.local/state/virlan); the program keeps nothing else there but the
// recovery files it could not read, put aside.
#pragma once

#include "editing/files/edge_list_format.h"

#include <QString>
#include <QStringList>

#include "views/item_list.h"
#include <vector>

namespace recovery {

// $XDG_STATE_HOME/virlan when XDG_STATE_HOME is an absolute path; else
// (unset, empty or relative, which the base directory rules say to ignore)
// $HOME/.local/state/virlan.
QString folder();

// Writes items as this process's recovery file. The first write claims a new
// name in the folder: "recovered.txt", or "recovered-2.txt",
// "recovered-3.txt"... when that is taken, so that two windows both keep
// their graph; later writes replace that file whole, as long as it is there.
// The bytes are those of the save (edgefile::saveFile). They go to a hidden
// file beside it, "." + its name + "." + six random characters, with mode
// 0200 while it is written and 0600 once it is written and synced, which is
// then renamed over it: a hidden file with mode 0600 holds a whole graph.
// The process holds a lock on its file for as long as it keeps it, so that
// another start neither offers nor removes it. Folders on the way that are
// missing are made with mode 0700. Returns the file's path. An empty list is
// no work to keep: the process's file goes, nothing is written and the result
// is empty. Throws InOutError; a failed write leaves the file as it was and
// nothing new behind. Safe from any thread: calls are taken one at a time.
QString keep(ItemList items);

// As keep, and the process's last write: a keep or drop after it changes
// nothing, so that a write handed on before it cannot replace it. For the
// end of the program.
QString keepLast(ItemList items);

// Removes this process's recovery file, if it keeps one, once a write under
// way has ended: the graph is saved, or the user gave it up.
void drop();

// The recovery file that a start offers: the most recently written one (the
// highest number among files written at the same moment); empty when there is
// none. Tidies the folder first. A recovery file that another running window
// keeps is left alone and never offered. What a write ended half way left is
// removed: an empty recovery file, a hidden file that was not written whole.
// A hidden file that was (mode 0600, and it reads by the load's rules) takes
// the place of the file it was written for, or of a free name when a running
// window holds that one. Anything else under a recovery file's name (a
// folder, a link) is offered too: reading it fails, and it is then put aside.
QString pending();

// The pairs of the recovery file at path, read by the load's rules (only a
// regular file is read, at most edgefile::MaxFileSize bytes, nothing waits).
// Throws InOutError as the load does.
std::vector<edgefile::VertexPair> read(const QString &path);

// read, and the file removed once read: the graph is then the window's
// unsaved work. Throws InOutError as the load does, and then leaves the file.
std::vector<edgefile::VertexPair> take(const QString &path);

// Removes the recovery file at path: the user declined its graph.
void discard(const QString &path);

// Moves the recovery file at path, which could not be read, where no start
// offers it again: "unreadable.txt", or "unreadable-2.txt"... in the folder.
// Returns its new path. Where it cannot be moved, it is removed, and the
// result is empty. Throws InOutError when it can be neither moved nor removed.
QString putAside(const QString &path);

// The question a start asks before it takes the file's graph (Да, Нет).
QString offerQuestion();

// What a start says of a recovery file it could not read, put aside at
// aside (empty: removed), without a full stop; the failure's words go below
// it.
QString unreadableText(const QString &aside);

} // namespace recovery
