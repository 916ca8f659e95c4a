// Putting a file on disk whole or not at all: the printed variants, the
// pictures for slides. The file is replaced as replacefile::replace does it;
// only a regular file (or none) is replaced, so no call waits on a pipe or a
// device. Failures come back as a sentence in Russian that names the path.
#pragma once

#include <QByteArray>
#include <QString>

namespace atomicfile {

// Why a file cannot go to path: it is a folder, a pipe, a device, a file of
// the kernel (such as /proc/self/mem) or a new one in its folders, a link
// that leads nowhere, a file without write access, its folder is missing or
// takes no new file (no write access, a read-only disk), or the name is too
// long; empty when nothing is known against it. Cheap, so that a long job
// can ask before it starts: it only looks, with stat, access and statfs.
QString refusalOf(const QString &path);

// Creates or replaces the file at path with bytes; the error's words, or an
// empty text. A link is followed and stays a link. The new file is written
// as ".<name>.<six random characters>" beside the file, synced and renamed
// over it: a failure leaves the old file byte for byte and nothing new. A new
// file gets 0666 less the umask; a replaced one keeps its mode, and its owner
// and group where the system allows.
QString write(const QString &path, const QByteArray &bytes);

} // namespace atomicfile
