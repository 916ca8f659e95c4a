#!/usr/bin/env python3
"""Checks the #include lines of the source tree: they form no circle, and none
goes up a layer.

    check_includes.py [ROOT]       ROOT defaults to the folder above tools/

A circle is looked for between classes: a header and the source files of the
same name (views/undo_log.h and views/undo_log.cpp) count as one, so a source
file that includes a header whose own source file includes it back is a
circle, as is a header that includes itself through others. The layers, from
the bottom: views/ and editing/ are the widget-free library (editing/ may use
views/, not the other way round); ui/ is the window on top of them; tests/,
bench/, fuzz/ and packaging/ may include anything.

An include is looked up beside the file that has it, then from ROOT (the one
include folder of the build); one found in neither (Qt's, the standard
library's, a generated .moc) is not the tree's and is left out. Build folders
(any folder with a CMakeCache.txt) and hidden folders are skipped.

It also holds the tree against README.md's map of the code ("Where the code
lives"): each folder of views/, editing/ and ui/ that has source files has a
row, each row names its folder's parts (a part is a header and its source
files, named without the suffix, in backticks), and a part named in a row
is a file of that folder: a file moved without the map, or a map naming a
file that is gone, fails.

Prints one line when all is well; otherwise each circle and each include that
goes up a layer, with the file and line of every include involved, and exits
with 1. Python 3 alone, no other modules.
"""

import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".hh", ".cpp", ".cc", ".cxx", ".c")

# What each folder may include besides itself. A folder not listed has no
# place in the layers yet and fails the check until it is given one here.
ANYTHING = None
MAY_INCLUDE = {
    "views": set(),
    "editing": {"views"},
    "ui": {"views", "editing"},
    "tests": ANYTHING,
    "bench": ANYTHING,
    "fuzz": ANYTHING,
    "packaging": ANYTHING,
}

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"]', re.MULTILINE)
BLOCK_COMMENT = re.compile(r"/\*.*?\*/", re.DOTALL)


def source_files(root):
    """The tree's C and C++ files, as paths relative to root with "/"."""
    found = []
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(
            name for name in subfolders
            if not name.startswith(".") and not os.path.exists(os.path.join(folder, name, "CMakeCache.txt"))
        )
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return found


def includes_of(root, path, known):
    """(line, included file) for each include of path that is a file of the tree."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        text = f.read()
    # A commented-out block keeps its line breaks, so that line numbers stay.
    text = BLOCK_COMMENT.sub(lambda m: "\n" * m.group(0).count("\n"), text)
    here = os.path.dirname(path)
    result = []
    for match in INCLUDE.finditer(text):
        quote, name = match.groups()
        candidates = [name]
        if quote == '"':
            candidates.insert(0, os.path.normpath(os.path.join(here, name)).replace(os.sep, "/"))
        target = next((c for c in candidates if c in known), None)
        if target is not None:
            result.append((text.count("\n", 0, match.start()) + 1, target))
    return result


def unit(path):
    """The class a file belongs to: its path without the suffix."""
    return os.path.splitext(path)[0]


def layer(path):
    return path.split("/", 1)[0] if "/" in path else "."


def strongly_connected(graph):
    """The groups of nodes of graph (node -> set of nodes) that reach each
    other, each with more than one node (Tarjan's algorithm, without recursion)."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            advanced = False
            for nxt in successors:
                if nxt not in index:
                    index[nxt] = low[nxt] = counter
                    counter += 1
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(graph[nxt]))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    groups.append(sorted(group))
    return groups


def shortest_circle(graph, group):
    """A shortest circle through the first node of group, inside group."""
    start = group[0]
    members = set(group)
    came_from = {start: None}
    queue = [start]
    for node in queue:
        for nxt in sorted(graph[node]):
            if nxt == start:
                path = [node]
                while came_from[path[-1]] is not None:
                    path.append(came_from[path[-1]])
                return list(reversed(path)) + [start]
            if nxt in members and nxt not in came_from:
                came_from[nxt] = node
                queue.append(nxt)
    return [start, start]


# The folders whose every part the map must name.
MAPPED = ("views", "editing", "ui")
MAP_ROW = re.compile(r"^\|\s*`([^`]+)/`\s*\|(.*)\|\s*$")
MAP_PART = re.compile(r"`([a-z0-9_]+)(?:\.(?:h|cpp))?`")


def map_problems(root, files):
    """What README's map of the code says that the tree does not hold, and the reverse."""
    readme = os.path.join(root, "README.md")
    try:
        with open(readme, encoding="utf-8") as f:
            text = f.read()
    except OSError as error:
        return [f"README.md: cannot read the map of the code: {error}"]
    start = text.find("## Where the code lives")
    if start < 0:
        return ["README.md: no section \"Where the code lives\""]
    end = text.find("\n## ", start + 1)
    rows = {}
    for line in text[start:end if end >= 0 else len(text)].splitlines():
        match = MAP_ROW.match(line.strip())
        if match:
            rows[match.group(1)] = set(MAP_PART.findall(match.group(2)))
    parts = {}
    for path in files:
        folder, name = os.path.split(path)
        if folder.split("/", 1)[0] in MAPPED:
            parts.setdefault(folder, set()).add(unit(name))
    problems = []
    for folder in sorted(parts):
        if folder not in rows:
            problems.append(f"README.md: the map of the code has no row for {folder}/")
            continue
        for part in sorted(parts[folder] - rows[folder]):
            problems.append(f"{folder}/{part}: not in the row of {folder}/ in README.md's map of the code")
    for folder in sorted(rows):
        if not os.path.isdir(os.path.join(root, folder)):
            problems.append(f"README.md: the map of the code names {folder}/, which does not exist")
        elif folder.split("/", 1)[0] in MAPPED:
            for part in sorted(rows[folder] - parts.get(folder, set())):
                problems.append(f"README.md: the row of {folder}/ names {part}, which is no file of that folder")
    return problems


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    files = source_files(root)
    known = set(files)
    # unit -> unit -> the includes that make the edge: (file, line, included file)
    edges = {}
    problems = []
    count = 0
    for path in files:
        edges.setdefault(unit(path), {})
        if layer(path) not in MAY_INCLUDE:
            problems.append(f"{path}: the folder {layer(path)}/ has no place in the layers "
                            f"(give it one in MAY_INCLUDE in tools/check_includes.py)")
        for line, target in includes_of(root, path, known):
            count += 1
            edges.setdefault(unit(target), {})
            if unit(target) != unit(path):
                edges[unit(path)].setdefault(unit(target), []).append((path, line, target))
            allowed = MAY_INCLUDE.get(layer(path), ANYTHING)
            if allowed is not ANYTHING and layer(target) != layer(path) and layer(target) not in allowed:
                below = ", ".join(f"{name}/" for name in sorted(allowed | {layer(path)}))
                problems.append(f"{path}:{line} includes {target}: {layer(path)}/ may include only {below}")

    problems += map_problems(root, files)

    graph = {node: set(targets) for node, targets in edges.items()}
    for group in strongly_connected(graph):
        circle = shortest_circle(graph, group)
        lines = [f"circle of includes: {' -> '.join(circle)}"]
        for a, b in zip(circle, circle[1:]):
            path, line, target = edges[a][b][0]
            lines.append(f"    {path}:{line} includes {target}")
        if len(group) > len(circle) - 1:
            lines.append(f"    (one of the circles among: {', '.join(group)})")
        problems.append("\n".join(lines))

    if problems:
        for problem in problems:
            print(f"check_includes: {problem}", file=sys.stderr)
        print(f"check_includes: FAILED: {len(problems)} problem(s) in the includes of {len(files)} files",
              file=sys.stderr)
        return 1
    print(f"check_includes: {len(files)} files, {count} includes of the tree's own files: no circle, "
          f"no include up a layer; README's map of the code holds every file")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
