#!/usr/bin/python3
"""The ink of the filled screen's texts, measured on a screenshot of the real
program, each element found by its place on the screen over AT-SPI.

Usage: ink.py position PID SECONDS WxH [--not TEXT | --at CLICK]
       ink.py measure PID SECONDS WxH GRAPH STAGE RESULTS [SHOT.png]
       ink.py report RESULTS

position waits for the program (process PID) to fill the screen, WxH, and
for its place in the cycle («Шаг k из N») to read otherwise than TEXT, or to
be at click CLICK, and prints it. measure takes a screenshot of the whole
screen (import -window root), measures every element on it and adds one line
a measurement to RESULTS: size, graph, stage, element, what (capital or lower
case), pixels, bound, and the item or line measured. It fails (exit code 1) when it finds none of an element
that is always there. report prints, for each element and each size, the
least measured over the stages and graphs, with its bound, and fails when
any measurement is under its bound. A wait lasts up to SECONDS and ends at
once when the program has ended.

How the ink is measured. A pixel is dark when its grey (Qt's qGray) is under
110, the same threshold the offscreen test takes, so that the lightest
antialiased edge rows do not count. In an element's box the dark columns are
cut into glyphs, left to right, each a run of neighbouring columns holding
dark pixels; in a glyph's columns the rows holding dark pixels make runs of
neighbouring rows, and its height is the tallest run (a stray pixel apart
adds nothing). A line's baseline is the bottom row most of its glyphs end
on.
- Capital or digit: the first glyph of a text known, from its accessible
  name or text, to start with one; its run of rows that reaches the
  baseline, from its top down to the baseline (the feet of a Д under the
  baseline do not count).
- Lower case: the most common height of the glyphs standing on the baseline
  between 0.4 and 0.85 of the tallest of them (capitals, digits and
  ascenders stand above that, punctuation below), or, in a line without
  taller glyphs, of those above 0.4 of it; taken only where the text holds
  lower case letters without ascender or descender.
- Cells, headers and list items: only those that show no mark (no coloured
  pixel, and no dark pixel in their top and bottom rows), as a mark's frame
  would add to the ink.
- A vertex's number: the glyph at the centre of a square about the centre
  of the vertex's box, small enough to keep clear of the circle's ring.
- An edge label: found as the plate of a marked edge's label, a patch of a
  mark's fill colour in the drawing clear of the vertices; its first glyph
  is the E of the edge's name.
- The words: cut into lines at the rows without dark pixels. Each line
  gives its lower case; each line whose first glyph reaches the baseline and
  rises clearly above the lower case starts with a capital, a digit or a
  taller glyph (a б, a bracket), and gives its capital. The first line always does (the words
  start with a capital), so the least of them is at most a real capital's.
"""

import re
import subprocess
import sys
import time
from collections import Counter

import pyatspi

APP = "Вирлан"
DARK = 110
SHORT_LOWER = set("аевгжзиклмнопстхчшъыьэюяacemnorsuvwxz")
POSITION = re.compile(r"^Шаг (\d+) из (\d+)$")
WORDS = "Что сделал шаг и что будет дальше"
VIEWS = {
    "Список рёбер": "edge list",
    "Матрица инцидентности": "incidence matrix",
    "Матрица смежности": "adjacency matrix",
    "Списки смежности": "adjacency lists",
}

program_pid = None
patience = 60.0


class Failed(Exception):
    pass


def program_running():
    try:
        with open(f"/proc/{program_pid}/stat", encoding="ascii", errors="replace") as f:
            return f.read().rsplit(")", 1)[1].split()[0] not in ("Z", "X")
    except (OSError, IndexError):
        return False


def wait_for(what, test):
    """Returns test()'s first true value, tried until patience runs out."""
    deadline = time.monotonic() + patience
    while True:
        try:
            value = test()
        except Exception:  # an object gone while it was read
            value = None
        if value:
            return value
        if not program_running():
            raise Failed(f"the program ended while waiting for {what}")
        if time.monotonic() > deadline:
            raise Failed(f"no {what} within {patience:.0f} seconds")
        time.sleep(0.1)


# -- the tree ------------------------------------------------------------

def frame_of_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APP:
            for i in range(app.childCount):
                child = app.getChildAtIndex(i)
                if child is not None and child.getRole() == pyatspi.ROLE_FRAME:
                    return child
    return None


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (e.x, e.y, e.width, e.height)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def children(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child


def text_of(node):
    """A label's text, read anew (a name may be an old one kept in a cache)."""
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return node.name


def filled_frame(size):
    """The program's frame once it fills the screen."""
    def filling():
        frame = frame_of_app()
        return frame if frame is not None and extents(frame) == (0, 0, *size) else None
    return wait_for(f"window filling the {size[0]} x {size[1]} screen", filling)


def position_label(frame):
    for node in children(frame):
        if node.getRole() == pyatspi.ROLE_LABEL and showing(node) and POSITION.match(text_of(node)):
            return node
    return None


# -- the screenshot ------------------------------------------------------

class Shot:
    def __init__(self, data):
        # A binary PPM of 8 bits a channel: P6, width height, 255, pixels.
        fields = data.split(maxsplit=4)
        if fields[0] != b"P6" or fields[3] != b"255":
            raise Failed("the screenshot is no 8-bit PPM")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = fields[4]
        self.raw = data

    def rgb(self, x, y):
        o = (y * self.width + x) * 3
        return self.pixels[o], self.pixels[o + 1], self.pixels[o + 2]

    def grey(self, x, y):
        r, g, b = self.rgb(x, y)
        return (r * 11 + g * 16 + b * 5) // 32

    def dark(self, x, y):
        return self.grey(x, y) < DARK

    def clip(self, box):
        x, y, w, h = box
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.width, x + w), min(self.height, y + h)
        return x0, y0, max(0, x1 - x0), max(0, y1 - y0)


def take_shot():
    data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], check=True,
                          stdout=subprocess.PIPE).stdout
    return Shot(data)


def settled_shot():
    """A screenshot equal to the one taken before it: nothing still being painted."""
    shots = [take_shot()]
    def same():
        shots.append(take_shot())
        return shots[-1].raw == shots[-2].raw
    wait_for("screen that stays the same between two screenshots", same)
    return shots[-1]


# -- glyphs --------------------------------------------------------------

def glyphs(shot, box):
    """The glyphs in box, left to right: (left, right, top, bottom, height,
    runs), runs the runs of neighbouring rows with dark pixels in its columns
    as (first, last), the height the tallest of them."""
    x0, y0, w, h = shot.clip(box)
    found = []
    rows = None
    left = None
    for x in range(x0, x0 + w + 1):
        column = [y for y in range(y0, y0 + h) if shot.dark(x, y)] if x < x0 + w else []
        if column:
            if rows is None:
                rows, left = set(), x
            rows.update(column)
        elif rows is not None:
            runs = []
            for y in sorted(rows):
                if runs and y == runs[-1][1] + 1:
                    runs[-1][1] = y
                else:
                    runs.append([y, y])
            tallest = max(last - first + 1 for first, last in runs)
            found.append((left, x - 1, runs[0][0], runs[-1][1], tallest, runs))
            rows = None
    return found


def line_measures(found):
    """(first glyph's height, whether it rises clearly above the lower case,
    the lower case's height) of one line of glyphs. The first glyph's height
    is that of its run of rows down to the baseline, so that the feet of a Д
    below it do not count; None where it does not reach the baseline."""
    if not found:
        return None, False, None
    baseline = Counter(g[3] for g in found).most_common(1)[0][0]
    standing = [g for g in found if abs(g[3] - baseline) <= 1]
    tallest = max(g[4] for g in standing)
    between = [g[4] for g in standing if 0.4 * tallest <= g[4] <= 0.85 * tallest]
    if not between:
        between = [g[4] for g in standing if g[4] >= 0.4 * tallest]
    counts = Counter(between).most_common()
    most = counts[0][1]
    lower = min(height for height, count in counts if count == most)
    first = None
    for top, bottom in found[0][5]:
        if top <= baseline and bottom >= baseline - 1:
            first = min(bottom, baseline) - top + 1
    return first, first is not None and first >= 1.2 * lower, lower


def has_short_lower(text):
    return sum(1 for c in text if c in SHORT_LOWER) >= 2


def starts_capital(text):
    text = text.strip()
    return bool(text) and (text[0].isupper() or text[0].isdigit())


def unmarked(shot, box):
    """No coloured pixel in box, and no dark pixel in its top and bottom
    rows, where a mark's frame runs and the text never reaches."""
    x0, y0, w, h = shot.clip(box)
    ring = max(2, h // 12)
    for y in range(y0, y0 + h):
        edge_row = y < y0 + ring or y >= y0 + h - ring
        for x in range(x0, x0 + w):
            r, g, b = shot.rgb(x, y)
            if max(r, g, b) - min(r, g, b) > 48:
                return False
            if edge_row and (r * 11 + g * 16 + b * 5) // 32 < DARK:
                return False
    return True


# -- the elements --------------------------------------------------------

def measure_screen(frame, shot):
    """[(element, what, pixels, which)] for everything on the screen: which
    names the item or line of the element measured."""
    out = []
    labels = [n for n in children(frame) if n.getRole() == pyatspi.ROLE_LABEL and showing(n)]
    boxes = {id(n): extents(n) for n in labels}

    def text_line(element, node_text, box, lower_too=True):
        if not starts_capital(node_text):
            raise Failed(f"{element}: {node_text!r} starts with no capital or digit")
        found = glyphs(shot, box)
        capital, _, lower = line_measures(found)
        if capital is None:
            raise Failed(f"{element}: no ink in {box}")
        out.append((element, "capital", capital, node_text))
        if lower_too and has_short_lower(node_text) and lower is not None:
            out.append((element, "lower case", lower, node_text))

    # The stage labels: a note and the stage's name after it, in two lines.
    position = position_label(frame)
    if position is None:
        raise Failed("no «Шаг k из N» on the screen")
    text_line("place in the cycle", text_of(position), extents(position))
    for note_start, which in (("Текущее представление", "current stage"), ("Следующее представление", "next stage")):
        notes = [n for n in labels if text_of(n).startswith(note_start)]
        if not notes:
            raise Failed(f"no label «{note_start}:»")
        note = notes[0]
        nx, ny, nw, nh = boxes[id(note)]
        text_line(f"{which} note", text_of(note), boxes[id(note)])
        names = [n for n in labels if boxes[id(n)][1] == ny and boxes[id(n)][0] > nx
                 and boxes[id(n)][0] < extents(position)[0] and text_of(n).strip()]
        if not names:
            raise Failed(f"no stage name right of «{note_start}:»")
        name = min(names, key=lambda n: boxes[id(n)][0])
        text_line(f"{which} name", text_of(name), boxes[id(name)])

    # The words: line by line.
    words = [n for n in labels if n.name == WORDS]
    if not words:
        raise Failed("no words on the screen")
    measure_words(shot, text_of(words[0]), extents(words[0]), out)

    # The views: the title above each, the headers and cells of the tables,
    # the items of the edge list.
    panels = {n.name: n for n in children(frame) if n.getRole() == pyatspi.ROLE_PANEL and showing(n)}
    for title, view_name in VIEWS.items():
        panel = panels.get(title)
        if panel is None:
            raise Failed(f"no box «{title}»")
        view = next((c for c in children(panel) if c.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_LIST)), None)
        if view is None:
            raise Failed(f"no view in the box «{title}»")
        px, py, pw, ph = extents(panel)
        vx, vy, vw, vh = extents(view)
        text_line(f"{view_name} title", title, (px, py, pw, vy - py))
        measure_view(shot, view_name, view, out)

    # The drawing: the vertices' numbers and the label of a marked edge.
    drawings = [n for n in children(frame) if n.name == "Рисунок графа" and showing(n)]
    if not drawings:
        raise Failed("no drawing on the screen")
    measure_drawing(shot, drawings[0], out)
    return out


def measure_words(shot, text, box, out):
    paragraphs = [p for p in text.split("\n") if p.strip()]
    if not paragraphs or not starts_capital(paragraphs[0]):
        raise Failed(f"the words {text!r} start with no capital or digit")
    x0, y0, w, h = shot.clip(box)
    inked = [y for y in range(y0, y0 + h) if any(shot.dark(x, y) for x in range(x0, x0 + w))]
    bands = []
    for y in inked:
        if bands and y == bands[-1][1] + 1:
            bands[-1][1] = y
        else:
            bands.append([y, y])
    if len(bands) < len(paragraphs):
        raise Failed(f"the words show {len(bands)} lines for {len(paragraphs)} paragraphs")
    for number, (top, bottom) in enumerate(bands):
        capital, tall_start, lower = line_measures(glyphs(shot, (x0, top, w, bottom - top + 1)))
        if number == 0 and not tall_start:
            raise Failed("the words' first line starts with no capital standing above its lower case")
        if tall_start:
            out.append(("words", "capital", capital, f"line {number + 1}"))
        if lower is not None:
            out.append(("words", "lower case", lower, f"line {number + 1}"))


def measure_view(shot, view_name, view, out):
    measured = Counter()
    for node in children(view):
        role = node.getRole()
        if role == pyatspi.ROLE_LIST_ITEM:
            kind, shown = "item", node.name
        elif role == pyatspi.ROLE_TABLE_CELL:
            kind, shown = "cell", node.name.rsplit(": ", 1)[-1]
            if shown == "пусто":
                continue
        elif role == pyatspi.ROLE_TABLE_COLUMN_HEADER:
            kind, shown = "column header", node.name
        elif role == pyatspi.ROLE_TABLE_ROW_HEADER:
            kind, shown = "row header", node.name
        else:
            continue
        if not shown.strip() or not showing(node):
            continue
        box = extents(node)
        if box[2] <= 0 or box[3] <= 0 or not unmarked(shot, box):
            continue
        if not starts_capital(shown):
            raise Failed(f"{view_name} {kind} {node.name!r} starts with no capital or digit")
        capital, _, _ = line_measures(glyphs(shot, box))
        if capital is None:
            raise Failed(f"{view_name} {kind} {node.name!r}: no ink in {box}")
        out.append((f"{view_name} {kind}", "capital", capital, node.name))
        measured[kind] += 1
    return measured


def measure_drawing(shot, drawing, out):
    vertices = [c for c in children(drawing) if c.name.startswith("Вершина ")]
    if not vertices:
        raise Failed("the drawing has no vertices")
    boxes = []
    for vertex in vertices:
        x, y, w, h = extents(vertex)
        boxes.append((x, y, w, h))
        cx, cy = x + w // 2, y + h // 2
        # Inside the circle, clear of its ring: the box is the circle with a
        # margin round it.
        half = int(0.42 * w / 2)
        found = glyphs(shot, (cx - half, cy - half, 2 * half + 1, 2 * half + 1))
        if not found:
            raise Failed(f"{vertex.name}: no number in its circle")
        # The number stands at the centre.
        found.sort(key=lambda g: max(0, g[0] - cx, cx - g[1]))
        out.append(("vertex number", "capital", found[0][4], vertex.name))
    # The plate of a marked edge's label: a patch of a mark's fill.
    fills = {(0xA8, 0xCC, 0xFF), (0xFF, 0xC4, 0x4D)}
    x0, y0, w, h = shot.clip(extents(drawing))
    in_vertex = lambda x, y: any(bx <= x < bx + bw and by <= y < by + bh for bx, by, bw, bh in boxes)
    seen = set()
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            if (x, y) in seen or shot.rgb(x, y) not in fills or in_vertex(x, y):
                continue
            colour = shot.rgb(x, y)
            patch = [(x, y)]
            seen.add((x, y))
            for px, py in patch:
                for qx, qy in ((px + 1, py), (px - 1, py), (px, py + 1), (px, py - 1)):
                    if (x0 <= qx < x0 + w and y0 <= qy < y0 + h and (qx, qy) not in seen
                            and shot.rgb(qx, qy) == colour and not in_vertex(qx, qy)):
                        seen.add((qx, qy))
                        patch.append((qx, qy))
            left, right = min(p[0] for p in patch), max(p[0] for p in patch)
            top, bottom = min(p[1] for p in patch), max(p[1] for p in patch)
            # A plate holds its text: wider than tall, and as large as text.
            if bottom - top < 10 or right - left < bottom - top or len(patch) < 0.5 * (right - left) * (bottom - top):
                continue
            capital, _, _ = line_measures(glyphs(shot, (left, top, right - left + 1, bottom - top + 1)))
            if capital is not None:
                out.append(("edge label", "capital", capital, f"plate at {left},{top}"))


# -- the commands --------------------------------------------------------

def bounds(height):
    capital = (height * 675 + 39999) // 40000
    lower = (height * 4725 + 399999) // 400000
    return capital, lower


def command_position(size, args):
    frame = filled_frame(size)
    def reached():
        label = position_label(frame)
        if label is None:
            return None
        text = text_of(label)
        if args and args[0] == "--not":
            return text if text != args[1] else None
        if args and args[0] == "--at":
            return text if POSITION.match(text).group(1) == args[1] else None
        return text
    print(wait_for("new place in the cycle", reached))


def command_measure(size, graph, stage, results, picture):
    frame = filled_frame(size)
    shot = settled_shot()
    if (shot.width, shot.height) != size:
        raise Failed(f"the screenshot is {shot.width} x {shot.height}")
    measured = measure_screen(frame, shot)
    # Every element that is always there, measured at least once.
    kinds = {m[0] for m in measured}
    always = {"place in the cycle", "current stage note", "current stage name", "next stage note",
              "next stage name", "words", "vertex number"} | {f"{v} title" for v in VIEWS.values()}
    missing = sorted(always - kinds)
    if missing:
        raise Failed(f"{stage}: not measured: {', '.join(missing)}")
    capital, lower = bounds(size[1])
    with open(results, "a", encoding="utf-8") as f:
        for element, what, pixels, which in measured:
            bound = capital if what == "capital" else lower
            which = " ".join(which.split())[:40]
            f.write(f"{size[0]}x{size[1]}\t{graph}\t{stage}\t{element}\t{what}\t{pixels}\t{bound}\t{which}\n")
    if picture:
        subprocess.run(["convert", "ppm:-", picture], input=shot.raw, check=True)


# The elements found on some screens only, each of which must be measured on
# one screen at least of each graph at each size.
SOMETIMES = ["edge list item", "incidence matrix column header", "incidence matrix row header",
             "incidence matrix cell", "adjacency matrix column header", "adjacency matrix row header",
             "adjacency matrix cell", "adjacency lists row header", "adjacency lists cell", "edge label"]


def command_report(results):
    rows = []
    with open(results, encoding="utf-8") as f:
        for line in f:
            size, graph, stage, element, what, pixels, bound, which = line.rstrip("\n").split("\t")
            rows.append((size, graph, stage, element, what, int(pixels), int(bound), which))
    if not rows:
        raise Failed("nothing was measured")
    sizes = sorted({r[0] for r in rows}, key=lambda s: tuple(int(v) for v in s.split("x")))
    order = []
    for r in rows:
        if (r[3], r[4]) not in order:
            order.append((r[3], r[4]))
    least = {}
    for size, graph, stage, element, what, pixels, bound, _ in rows:
        key = (element, what, size)
        if key not in least or pixels < least[key][0]:
            least[key] = (pixels, bound)
    print("| element | " + " | ".join(f"{s} px (bound)" for s in sizes) + " |")
    print("|---|" + "---|" * len(sizes))
    for element, what in order:
        cells = []
        for size in sizes:
            got = least.get((element, what, size))
            cells.append("—" if got is None else f"{got[0]} ({got[1]})" + (" UNDER" if got[0] < got[1] else ""))
        print(f"| {element}, {what} | " + " | ".join(cells) + " |")
    problems = [f"{size} {graph}, {stage}: {element} «{which}», {what}: {pixels} px, under {bound}"
                for size, graph, stage, element, what, pixels, bound, which in rows if pixels < bound]
    graphs = sorted({r[1] for r in rows})
    for size in sizes:
        for graph in graphs:
            found = {r[3] for r in rows if r[0] == size and r[1] == graph}
            for element in SOMETIMES:
                if element not in found:
                    problems.append(f"{size} {graph}: no {element} measured on any screen")
    if problems:
        print("\n".join(sorted(set(problems))), file=sys.stderr)
        raise Failed("elements under their bounds or not measured, see above")


def main(argv):
    global program_pid, patience
    try:
        if argv[1] == "report":
            command_report(argv[2])
            return 0
        program_pid, patience = int(argv[2]), float(argv[3])
        size = tuple(int(v) for v in argv[4].split("x"))
        if argv[1] == "position":
            command_position(size, argv[5:])
        elif argv[1] == "measure":
            command_measure(size, argv[5], argv[6], argv[7], argv[8] if len(argv) > 8 else None)
        else:
            raise Failed(f"no command {argv[1]!r}")
    except Failed as failure:
        print(f"ink: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
