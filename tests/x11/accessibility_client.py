#!/usr/bin/python3
"""What a screen reader gets from the running program over AT-SPI.

Usage: accessibility_client.py PID [SECONDS]

Run by check_accessibility.sh with the program (process PID) started on
$DISPLAY and its accessibility bus up, as Debian's python3-pyatspi sees it.
A wait for the program lasts up to SECONDS (default 60) and ends at once when
the program has ended. Reads the tree,
clicks the buttons by mouse, by keyboard (xdotool) and by their accessible
action, and listens to the events the program sends. Prints what it checked;
the first check that fails ends it with exit code 1 and the reason.
"""

import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APP = "Вирлан"
CYRILLIC = re.compile("[А-Яа-яЁё]")
STEP = "Шаг >>"
SUMMARY = "Что сделал шаг и что будет дальше"

# The program's process and how long a wait for it lasts; set by main.
program_pid = None
patience = 60.0


class Failed(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failed(message)


# -- events --------------------------------------------------------------

events = []


def on_event(event):
    try:
        if event.host_application is None or event.host_application.name != APP:
            return
        source = event.source
        events.append((event.type, event.detail1, source.getRole(), source.name, source.description))
    except Exception:  # an object gone before its event was read
        pass


def program_running():
    """False once the program has ended, also while it waits to be collected."""
    if program_pid is None:
        return True
    try:
        with open(f"/proc/{program_pid}/stat", encoding="ascii", errors="replace") as f:
            return f.read().rsplit(")", 1)[1].split()[0] not in ("Z", "X")
    except (OSError, IndexError):
        return False


def pump(seconds, until=None):
    """Runs the event loop for up to seconds, or until until() is true. A
    wait for until() fails at once when the program has ended."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        if until and until():
            return True
        if until and not program_running():
            raise Failed("the program has ended")
        time.sleep(0.02)
    return bool(until and until())


def announcements(since):
    """The notifications shown since the event numbered since: (name, description)."""
    return [(name, description) for kind, detail, role, name, description in events[since:]
            if kind == "object:state-changed:showing" and detail == 1 and role == pyatspi.ROLE_NOTIFICATION]


def announced(since, what):
    """Waits for one announcement and returns it."""
    pump(patience, lambda: announcements(since))
    said = announcements(since)
    expect(said, f"{what}: no notification was shown")
    pump(0.3)
    said = announcements(since)
    expect(len(said) == 1, f"{what}: {len(said)} notifications instead of one: {said}")
    return said[0]


# -- the tree ------------------------------------------------------------

def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == APP:
            return app
    return None


def walk(node, into_views=False):
    """node and everything below it; the cells of lists and tables only if into_views."""
    yield node
    if not into_views and node.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_LIST):
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, into_views)


def find(root, role, name):
    for node in walk(root):
        if node.getRole() == role and node.name == name:
            return node
    raise Failed(f"no {pyatspi.Role(role).value_nick} named {name!r}")


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def focused_objects(root):
    return [node for node in walk(root, into_views=True) if node.getState().contains(pyatspi.STATE_FOCUSED)]


def describe(node):
    return f"{node.getRoleName()} {node.name!r}"


# -- input ---------------------------------------------------------------

def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def click(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1")


def press(node):
    node.queryAction().doAction(0)


STEP_DESCRIPTION = "Следующий шаг преобразования (PgDn); F3 — где мы"


def check_step(step, since, how):
    """The click is spoken, its words first and "Далее" after them, while the
    button's own description stays as it is."""
    said_name, said_description = announced(since, f"a click of {STEP!r} by {how}")
    expect(CYRILLIC.search(said_name), f"by {how}: the first line {said_name!r} says nothing")
    expect("Далее" in said_description, f"by {how}: spoke {said_description!r} second, with no «Далее»")
    expect(step.description == STEP_DESCRIPTION, f"{STEP!r} is described as {step.description!r}")
    print(f"  by {how}: {said_name} | {said_description}")
    return said_name, said_description


# -- the checks ----------------------------------------------------------

def main():
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing",
                                           "object:property-change:accessible-name")
    expect(pump(patience, lambda: application() is not None), f"no application {APP!r} on the accessibility bus")
    app = application()
    frames = [app.getChildAtIndex(i) for i in range(app.childCount)]
    frame = next((f for f in frames if f is not None and f.name == APP), None)
    expect(frame is not None, f"no window named {APP!r}")
    expect(frame.getRole() == pyatspi.ROLE_FRAME, f"the window is a {frame.getRoleName()}, not a frame")
    print("the window is a frame")

    # Every control shown has a Russian name; the arrows and shapes are not there.
    for node in walk(frame):
        if not showing(node) or node.getRole() in (pyatspi.ROLE_NOTIFICATION,):
            continue
        expect(node.name not in ("-->", "V", "^"), f"decoration in the tree: {describe(node)}")
        expect(CYRILLIC.search(node.name), f"a control without a Russian name: {describe(node)}")
    print("every control shown has a Russian name; no decoration in the tree")

    summary = find(frame, pyatspi.ROLE_LABEL, SUMMARY)
    expect("Text" in summary.get_interfaces(), f"{SUMMARY!r} has no text interface")
    step = find(frame, pyatspi.ROLE_PUSH_BUTTON, STEP)

    print("commit, by mouse:")
    since = len(events)
    click(find(frame, pyatspi.ROLE_PUSH_BUTTON, "Готово"))
    said = announced(since, "the commit")
    expect(said[0].startswith("Граф задан"), f"the commit said {said}")
    print(f"  {said[0]} | {said[1]}")

    print("steps:")
    since = len(events)
    click(step)
    check_step(step, since, "mouse")
    text = summary.queryText().getText(0, -1).split("\n")
    expect(len(text) == 2 and CYRILLIC.search(text[0]) and text[1].startswith("Далее"),
           f"{SUMMARY!r} reads {text}")
    print(f"  {SUMMARY!r} reads: {text}")

    since = len(events)
    xdotool("key", "space")
    check_step(step, since, "keyboard")

    # Tab through every view, then to a view: its cell or the view itself has
    # the focus, and nothing else claims it.
    for _ in range(12):
        xdotool("key", "Tab")
    pump(0.5)
    lists = [node for node in walk(frame) if node.getRole() in (pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE)]
    grid = find(frame, pyatspi.ROLE_TABLE, "Матрица инцидентности")
    click(grid.queryTable().getAccessibleAt(0, 0))

    def focus_in_grid():
        focused = focused_objects(frame)
        return focused and all(node == grid or node.parent == grid for node in focused)

    pump(patience, focus_in_grid)
    before = focused_objects(frame)
    claimed = [node for node in before if node != grid and node.parent != grid]
    expect(before and not claimed, f"with the focus in the incidence matrix, these claim it too: "
           f"{[describe(node) for node in claimed]}")
    print(f"focus in the incidence matrix, {len(lists)} lists and tables, focused: "
          f"{[describe(node) for node in before]}")

    since = len(events)
    press(step)
    check_step(step, since, "its accessible action")
    after = focused_objects(frame)
    expect(after == before, f"the action moved the focus: {[describe(n) for n in before]} -> "
           f"{[describe(n) for n in after]}")
    print("  the focus stayed where it was")

    # The marks: the cell written last and the item read last say so.
    cell = grid.queryTable().getAccessibleAt(1, 2)
    expect(cell.name == "V1, E3: 1" and cell.description == "записано последним шагом",
           f"cell V1 of E3 is {cell.name!r}, {cell.description!r}")
    edges = find(frame, pyatspi.ROLE_LIST, "Список рёбер")
    item = edges.getChildAtIndex(2)
    expect(item.description == "прочитано последним шагом", f"item 3 of the edge list: {item.description!r}")
    item = edges.getChildAtIndex(3)
    expect(item.description == "прочитает следующий шаг", f"item 4 of the edge list: {item.description!r}")
    print(f"marks: cell {cell.name!r} {cell.description!r}; items {edges.getChildAtIndex(2).description!r}, "
          f"{item.description!r}")

    print("to the end of the stage, by the action:")
    stage = find(frame, pyatspi.ROLE_LABEL, "Список рёбер")
    renamed = None
    for _ in range(10):
        since = len(events)
        press(step)
        said = check_step(step, since, "its accessible action")
        renamed = [name for kind, _, role, name, _ in events[since:]
                   if kind == "object:property-change:accessible-name" and role == pyatspi.ROLE_LABEL
                   and name == "Матрица инцидентности"]
        if renamed:
            break
    expect(renamed, "no stage label sent a name change at the end of the stage")
    expect(stage.name == "Матрица инцидентности", f"the current stage label reads {stage.name!r}")
    expect(said[1].endswith("Текущее представление: Матрица инцидентности"),
           f"the stage's end was not said: {said}")
    print("  the stage label sent its new name: Матрица инцидентности")

    # The toggles: their accessible toggle sets the mode they show.
    for name, shows in (("Проверь себя", lambda: find(frame, pyatspi.ROLE_LABEL, "Что сделал шаг и что будет дальше")
                         .queryText().getText(0, -1).split("\n")[-1].startswith("Далее") is False),):
        toggle = find(frame, pyatspi.ROLE_CHECK_BOX, name)
        for on in (True, False):
            toggle.queryAction().doAction(0)
            expect(pump(patience, lambda: toggle.getState().contains(pyatspi.STATE_CHECKED) == on and shows() == on),
                   f"toggling {name!r} by its action: checked and mode are not both {'on' if on else 'off'}")
        print(f"  {name!r}: its accessible toggle turns the mode on and off with the box")

    print("editing:")
    click(find(frame, pyatspi.ROLE_PUSH_BUTTON, "Редактировать граф"))
    pump(0.5)
    since = len(events)
    click(find(frame, pyatspi.ROLE_PUSH_BUTTON, "Добавить"))
    said = announced(since, "adding an edge")
    expect(said[0] == "Добавлено ребро 0;1", f"adding an edge said {said}")
    print(f"  {said[0]}")
    edit_list = find(frame, pyatspi.ROLE_LIST, "Редактирование графа")
    click(edit_list.getChildAtIndex(edit_list.childCount - 1))
    pump(0.3)
    since = len(events)
    click(find(frame, pyatspi.ROLE_PUSH_BUTTON, "Удалить выделенное"))
    said = announced(since, "deleting an edge")
    expect(said[0] == "Удалено ребро 0;1", f"deleting an edge said {said}")
    print(f"  {said[0]}")

    check_help(app)


def check_help(app):
    """F1's help is read line by line: the focus is in its text, at the start,
    and each Down moves the caret to the next line, which is sent and read."""
    print("the help, F1:")
    pyatspi.Registry.registerEventListener(on_event, "object:text-caret-moved")
    xdotool("key", "F1")

    def help_window():
        for i in range(app.childCount):
            child = app.getChildAtIndex(i)
            if child is not None and child.name == "Как пользоваться" and showing(child):
                return child
        return None

    expect(pump(patience, lambda: help_window() is not None), "F1 showed no window «Как пользоваться»")
    window = help_window()
    # The focus is on the text (its viewport, a filler, shows it too).
    focused_text = lambda: [n for n in focused_objects(window) if "Text" in n.get_interfaces()]
    expect(pump(patience, focused_text),
           f"no text in the help has the focus: {[describe(n) for n in focused_objects(window)]}")
    text_node = focused_text()[0]
    expect(text_node.getRole() == pyatspi.ROLE_TEXT and text_node.getState().contains(pyatspi.STATE_READ_ONLY),
           f"the help's text is a {text_node.getRoleName()}, not a read-only text")
    text = text_node.queryText()
    expect(text.caretOffset == 0, f"the caret starts at {text.caretOffset}, not at the text's start")
    whole = text.getText(0, -1).split("\n")
    expect(len(whole) > 20, f"the help has {len(whole)} lines only")
    read = [text.getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_LINE_START)[0].strip()]
    for _ in range(3):
        since = len(events)
        xdotool("key", "Down")
        moved = lambda: [e for e in events[since:] if e[0] == "object:text-caret-moved"]
        expect(pump(patience, moved), "Down in the help sent no caret move")
        read.append(text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)[0].strip())
    expect(read == [line.strip() for line in whole[:4]], f"the lines read at the caret are {read}, "
           f"the text's first lines {whole[:4]}")
    for line in read:
        print(f"  {line}")
    xdotool("key", "Escape")
    expect(pump(patience, lambda: help_window() is None), "Esc left the help open")
    print("  Esc closed it")


if __name__ == "__main__":
    if len(sys.argv) > 1:
        program_pid = int(sys.argv[1])
    if len(sys.argv) > 2:
        patience = float(sys.argv[2])
    try:
        main()
    except Failed as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
