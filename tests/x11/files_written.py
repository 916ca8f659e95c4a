#!/usr/bin/python3
"""Lists what a traced program and the processes it started wrote to the file
system, or which files it opened for reading in given folders.

    files_written.py CURRENT-FOLDER TRACE-FILE...
    files_written.py --read-in FOLDER [--read-in FOLDER...] CURRENT-FOLDER TRACE-FILE...

The trace files are strace's output, one file per process or thread, named
PREFIX.PID (strace --follow-forks --output-separately), made with -y so that
every file descriptor shows its path, for instance
`strace -f -ff -y -e trace=%file -o PREFIX program`. Prints one line for each
successful call that creates, opens for writing, changes or removes a file or a
folder: the call's name, a tab, the path (relative paths are taken from
CURRENT-FOLDER, the folder the program was started in), a tab, and the process
that made it (the program it last ran, and its number). Failed calls change
nothing and are left out. Reads and look-ups (open for reading, stat, access,
readlink...) are left out too.

With --read-in, prints instead one line for each file (not folder) right inside
one of the FOLDERs that was opened for reading, in the same form.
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
FOLDER_FLAG = re.compile(r"\bO_DIRECTORY\b")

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


def opened_path(result_rest):
    """The path of the descriptor that an open call returned, or None."""
    match = re.match(r"<(.*)>", result_rest.strip())
    return unescape(match.group(1)) if match else None


def paths_of(name, args, result_rest, cwd):
    """The paths that one successful changing call wrote."""
    parts = split_arguments(args)
    if name in OPENING:
        # The descriptor returned names the file that was opened.
        path = opened_path(result_rest)
        if path:
            return [path]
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


def process_of(trace, program):
    """The process a trace file is about: its program and its number."""
    number = trace.rsplit(".", 1)[-1]
    return f"{program}[{number}]" if program else f"[{number}]"


def main(argv):
    args = argv[1:]
    read_in = []
    while len(args) >= 2 and args[0] == "--read-in":
        read_in.append(os.path.normpath(args[1]))
        args = args[2:]
    if len(args) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    cwd = args[0]
    for trace in args[1:]:
        program = ""
        with open(trace, encoding="latin-1") as lines:
            for line in lines:
                call = CALL.match(line.rstrip("\n"))
                if not call or int(call.group("result")) < 0:
                    continue
                name, args_text = call.group("name"), call.group("args")
                if name == "execve":
                    found = STRING.search(args_text)
                    if found:
                        program = os.path.basename(unescape(found.group(1)))
                    continue
                if read_in:
                    if name in OPENING and not WRITE_FLAGS.search(args_text) and not FOLDER_FLAG.search(args_text):
                        path = opened_path(call.group("rest"))
                        if path and os.path.dirname(path) in read_in:
                            print(f"{name}\t{path}\t{process_of(trace, program)}")
                    continue
                if name in OPENING:
                    if name != "creat" and not WRITE_FLAGS.search(args_text):
                        continue
                elif name not in CHANGING:
                    continue
                for path in paths_of(name, args_text, call.group("rest"), cwd):
                    print(f"{name}\t{path}\t{process_of(trace, program)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
