#!/usr/bin/python3
"""Lists what a traced program wrote to the file system.

    files_written.py CURRENT-FOLDER TRACE-FILE...

The trace files are strace's output, one file per process (strace -ff), made
with -y so that every file descriptor shows its path, for instance
`strace -ff -y -e trace=%file -o PREFIX program`. Prints one line for each
successful call that creates, opens for writing, changes or removes a file or a
folder: the call's name, a tab, and the path (relative paths are taken from
CURRENT-FOLDER, the folder the program was started in). Failed calls change
nothing and are left out. Reads and look-ups (open for reading, stat, access,
readlink...) are left out too.
"""

import os
import re
import sys

# Calls that change the file system whatever their flags.
CHANGING = {
    "mkdir", "mkdirat", "rmdir", "unlink", "unlinkat",
    "rename", "renameat", "renameat2", "link", "linkat", "symlink", "symlinkat",
    "mknod", "mknodat", "truncate", "chmod", "fchmodat", "chown", "lchown", "fchownat",
    "utime", "utimes", "futimesat", "utimensat",
    "setxattr", "lsetxattr", "removexattr", "lremovexattr",
}
NEW_NAME_ONLY = {"link", "linkat", "symlink", "symlinkat"}
OPENING = {"open", "openat", "openat2", "creat"}
WRITE_FLAGS = re.compile(r"\bO_(WRONLY|RDWR|CREAT|TRUNC|APPEND)\b")

CALL = re.compile(r"^(?:\d+ +)?(?P<name>\w+)\((?P<args>.*)\) += (?P<result>-?\d+)(?P<rest>.*)$")
# A quoted path as strace prints it, or a descriptor followed by its <path>.
STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')
FD_PATH = re.compile(r"^-?\w+<(.*)>")


def unescape(text):
    """The bytes of a string that strace printed with C escapes, as text."""
    raw = text.encode("latin-1", "backslashreplace").decode("unicode_escape").encode("latin-1")
    return raw.decode("utf-8", "replace")


def split_arguments(args):
    """The top-level arguments of a call, split at the commas between them."""
    parts, depth, quoted, current = [], 0, False, []
    i = 0
    while i < len(args):
        c = args[i]
        if quoted:
            current.append(c)
            if c == "\\" and i + 1 < len(args):
                current.append(args[i + 1])
                i += 1
            elif c == '"':
                quoted = False
        elif c == '"':
            quoted = True
            current.append(c)
        elif c in "{[(<":
            depth += 1
            current.append(c)
        elif c in "}])>":
            depth -= 1
            current.append(c)
        elif c == "," and depth == 0:
            parts.append("".join(current).strip())
            current = []
        else:
            current.append(c)
        i += 1
    if current:
        parts.append("".join(current).strip())
    return parts


def resolve(folder_arg, path, cwd):
    """An absolute path for PATH, taken from the descriptor argument or the current folder."""
    if path.startswith("/"):
        return os.path.normpath(path)
    base = cwd
    if folder_arg is not None:
        match = FD_PATH.match(folder_arg)
        if match:
            base = unescape(match.group(1))
    return os.path.normpath(os.path.join(base, path))


def paths_of(name, args, result_rest, cwd):
    """The paths that one successful changing call wrote."""
    parts = split_arguments(args)
    if name in OPENING:
        # The descriptor returned names the file that was opened.
        match = re.match(r"<(.*)>", result_rest.strip())
        if match:
            return [unescape(match.group(1))]
    # The paths are the quoted arguments; a call with "...at" takes each from
    # the descriptor just before it.
    found = []
    for i, part in enumerate(parts):
        match = STRING.fullmatch(part)
        if match:
            folder_arg = parts[i - 1] if name.endswith("at") or name.endswith("at2") else None
            if folder_arg is not None and STRING.fullmatch(folder_arg):
                folder_arg = None
            found.append(resolve(folder_arg, unescape(match.group(1)), cwd))
    # A link's first path is only read (or, for a symbolic link, only text):
    # the new name is the one written.
    if name in NEW_NAME_ONLY:
        return found[-1:]
    return found


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    cwd = argv[1]
    for trace in argv[2:]:
        with open(trace, encoding="latin-1") as lines:
            for line in lines:
                call = CALL.match(line.rstrip("\n"))
                if not call or int(call.group("result")) < 0:
                    continue
                name, args = call.group("name"), call.group("args")
                if name in OPENING:
                    if name != "creat" and not WRITE_FLAGS.search(args):
                        continue
                elif name not in CHANGING:
                    continue
                for path in paths_of(name, args, call.group("rest"), cwd):
                    print(f"{name}\t{path}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
