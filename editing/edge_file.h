// Reading and writing edge list files on disk. Failures are thrown as
// InOutError with the code and message that the error report shows.
#pragma once

#include "editing/edge_list_format.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace edgefile {

// The save's file name rule: ".txt" is appended unless the name's last four
// characters are exactly ".txt" (case-sensitive).
QString withTxtExtension(const QString &name);

// The code of the error report for a failed system call on path (errno value err):
// a missing file 2, a missing folder on the way 3, no handles left 4, refused
// access (also a folder where a file is expected) 5, anything else err itself.
int codeForErrno(int err, const QString &path);

// Reads and checks the whole file; throws InOutError (106 for a bad number).
std::vector<VertexPair> loadFile(const QString &path);

// Creates or replaces the file with the bytes of the items; throws InOutError.
void saveFile(const QString &path, const QStringList &items);

// The edge items "a;b" of pairs read from a file, in their order.
QStringList itemsOf(const std::vector<VertexPair> &pairs);

} // namespace edgefile
