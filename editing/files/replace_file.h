// Putting a regular file on disk whole or not at all, for every save that
// makes one: the edge list, the printed variants, the pictures for slides.
// Failures come back as the errno and the step that met it, for each caller
// to put in its own words.
#pragma once

#include <QString>

#include <string_view>
#include <sys/stat.h>

namespace replacefile {

// The step of a replacement, in the order they are taken.
enum class Step {
    None,        // nothing failed
    FollowLinks, // reading the symbolic links that lead to the file
    Create,      // creating the hidden file beside it
    Write,       // writing the bytes into the hidden file
    Sync,        // syncing it
    Close,       // closing it; some file systems report a failed write only here
    Rename,      // renaming it over the file
};

struct Outcome
{
    int error = 0; // the errno of the step that failed, 0 when none did
    Step step = Step::None;
    // The file that was replaced or made, once the links to it are followed;
    // empty when following them failed.
    QString file;

    bool ok() const { return error == 0; }
};

// Creates or replaces the file at path with bytes. A symbolic link is followed
// to the file it names (which need not exist), and that file is replaced; the
// link stays. The bytes go to a hidden file beside it, "." + its name + "." +
// six random characters (the name cut, never inside a UTF-8 character, so that
// it fits the system's limit), which is synced and renamed over it, and then
// the folder is synced. old is what stat says of the regular file there, or
// null for none: the new file then takes the old one's owner and group where
// the process may give them, and then its mode; a new file gets 0666 less the
// umask. A failure leaves the old file byte for byte and nothing new.
Outcome replace(const QString &path, const struct stat *old, std::string_view bytes);

// Writes all of bytes to fd; 0, or the errno of the write that failed. A
// write to a pipe whose reader has gone fails with EPIPE, and one beyond the
// process's file size limit with EFBIG, instead of ending the process.
int writeAll(int fd, std::string_view bytes);

} // namespace replacefile
