// Reading and writing edge list files on disk. Failures are thrown as
// InOutError with the code and message that the error report shows, and a
// detail in Russian that says where and why.
#pragma once

#include "editing/files/edge_list_format.h"
#include "views/failures.h"
#include "views/item_list.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <string>
#include <vector>

namespace edgefile {

// The largest file the load reads: 16 MiB, three times the saved form of a
// million edges. A larger file is refused before a byte of it is read, with
// the system's own "file too large" (EFBIG) as its code.
constexpr qint64 MaxFileSize = qint64(16) * 1024 * 1024;

// The save's file name rule: ".txt" is appended unless the name's last four
// characters are exactly ".txt" (case-sensitive).
QString withTxtExtension(const QString &name);

// What a failed system call was doing, for the detail of its error report.
enum class FileStep { Open, Read, Write };

// The failure the error report shows for a system call on path that failed
// with errno err: a missing file 2, a missing folder on the way 3, no handles
// left 4, refused access (also a folder where a file is expected) 5, anything
// else "I/O error err". Its detail says in Russian what went wrong and where;
// an errno the program has no words for is named by its number.
InOutError failureForErrno(int err, const QString &path, FileStep step);

// The code of that failure, as a call opening path would report it.
int codeForErrno(int err, const QString &path);

// Reads and checks the whole file; throws InOutError (106 for a bad number).
// Only a regular file is read: anything else (a folder, a pipe, a device) is
// refused with code 5 before it is read, and opening it never waits.
std::vector<VertexPair> loadFile(const QString &path);

// Creates or replaces the file with the bytes of the items; throws InOutError.
// A regular file (also one reached through symbolic links, which stay links)
// is replaced whole: the bytes go to a hidden file beside it, "." + its name +
// a random suffix, which is synced and renamed over it and takes its mode and,
// where the system allows, its owner and group. A save that fails leaves the
// old file byte for byte and no new file behind; a new file gets 0666 less the
// umask. A folder that takes no new file refuses the save (code 5) even where
// the file itself could be written. Anything else (a pipe, a device) is
// written directly; nothing waits: a pipe without a reader, or one that would
// take no more bytes at once, fails with its system error.
void saveFile(const QString &path, const ItemList &items);

// The bytes saveFile writes for the items (composeFile's, from their bytes).
std::string fileBytes(const ItemList &items);

// The pairs of a text by the file's reading rules (a teacher's slide copied
// to the clipboard): its UTF-8 bytes read as a file's; throws InOutError as
// the load does for a malformed file.
std::vector<VertexPair> readText(const QString &text);

// The edge items "a;b" of pairs read from a file, in their order.
ItemList itemsOf(const std::vector<VertexPair> &pairs);

// The detail of the load's refusal of a file that holds no pair.
QString noPairsDetail(const QString &path);

// Text from a file or a path made safe to show in one line: bytes that are no
// UTF-8 and characters that do not print (control, format and line-breaking
// characters) become U+FFFD.
QString printable(const QString &text);
// The word at fault in a file, decoded from its bytes, made printable and cut
// to its first 24 characters with "…" when it is longer or was cut before.
QString shownToken(const std::string &bytes, bool cut);

} // namespace edgefile
