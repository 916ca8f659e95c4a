#!/usr/bin/python3
"""What a screen reader gets from the running program over AT-SPI.

Usage: accessibility_client.py PID [SECONDS]
       accessibility_client.py --start READY [SECONDS]

Run by check_accessibility.sh with the program (process PID) started on
$DISPLAY and its accessibility bus up, as Debian's python3-pyatspi sees it.
A wait for the program lasts up to SECONDS (default 60) and ends at once when
the program has ended. Reads the tree,
clicks the buttons by mouse, by keyboard (xdotool) and by their accessible
action, walks the controls with Tab, and listens to the events the program
sends. Prints what it checked;
the first check that fails ends it with exit code 1 and the reason.

With --start it runs before the program starts: it listens, creates the file
READY once it does, and checks what a screen reader hears as the window
comes up.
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
FOCUSED = "object:state-changed:focused"

# One round of Tab in each mode: the laid-out order, then the added controls
# shown in that mode as they stand on the screen.
VIEWING_ROUND = ["Редактировать граф", STEP, "О программе", "Выход", "Загрузить", "Сохранить", "Список рёбер",
                 "Матрица инцидентности", "Матрица смежности", "Списки смежности",
                 "Шаг <<", "Авто", "Шаг цикла", "Проверь себя", "Во весь экран", "Крупно", "Построй сам"]
EDITING_ROUND = ["О программе", "Выход", "Список рёбер", "Матрица инцидентности", "Список рёбер нового графа",
                 "Добавить", "Номер первой вершины:", "Номер второй вершины:", "Удалить выделенное", "Готово",
                 "Матрица смежности", "Списки смежности", "Случайный граф", "Варианты…"]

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


def check_named_once(node):
    """A panel is said before the control inside it that takes the focus: it
    has no description or label of its own name, and where it holds more
    than one control, none of them bears its name (one view alone in a panel
    is taken for the panel itself)."""
    if node.getRole() != pyatspi.ROLE_PANEL or not node.name:
        return
    expect(node.description != node.name, f"{describe(node)} is described by its name")
    shown = [c for c in (node.getChildAtIndex(i) for i in range(node.childCount)) if c is not None and showing(c)]
    for child in shown:
        expect(not (child.getRole() == pyatspi.ROLE_LABEL and child.name == node.name),
               f"{describe(node)} holds a label of its own name")
    if len(shown) > 1:
        same = [describe(c) for c in shown if c.name == node.name]
        expect(not same, f"{describe(node)} holds controls of its own name: {same}")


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


def tab_walk(presses):
    """Presses Tab so many times; the names of what took the focus, in order,
    each once where the focus went on inside it (a table, then its cell)."""
    reached = []
    for _ in range(presses):
        since = len(events)
        xdotool("key", "Tab")
        took = lambda: [e[3] for e in events[since:] if e[0] == FOCUSED and e[1] == 1]
        expect(pump(patience, took), f"Tab took the focus nowhere from {reached[-1:]}")
        pump(0.05)
        for name in took():
            if not reached or reached[-1] != name:
                reached.append(name)
    return reached


def check_tab_round(expected, what):
    """Two rounds of Tab reach every control of the round, in its order."""
    reached = [name for name in tab_walk(2 * len(expected) + 2) if name in expected]
    start = reached.index(expected[0]) if expected[0] in reached else -1
    expect(start >= 0, f"{what}: Tab never reached {expected[0]!r}: {reached}")
    expect(reached[start:start + len(expected)] == expected,
           f"{what}: one round of Tab reached {reached[start:start + len(expected)]}, not {expected}")
    print(f"  {what}: {', '.join(expected)}")


def check_tab_reaches(names, what):
    """Tab reaches these controls, in this order, within a round."""
    reached = [name for name in tab_walk(len(VIEWING_ROUND) + len(names) + 2) if name in names]
    expect(reached[:len(names)] == names, f"{what}: Tab reached {reached}, not {names}")
    print(f"  {what}: {', '.join(names)}")


# -- the checks ----------------------------------------------------------

START_WORDS = "Редактирование графа: задайте рёбра нового графа"
START_KEYS = ["«Номер первой вершины»", "Enter", "Tab", "«Готово»", "F1"]


def listen_at_start(ready):
    """What a screen reader hears as the window comes up: the window, then
    the help button with the focus, then once what to do in editing mode."""
    pyatspi.Registry.registerEventListener(on_event, "window:activate", FOCUSED, "object:state-changed:showing")
    pump(0.2)
    open(ready, "w", encoding="ascii").close()
    expect(pump(patience, lambda: announcements(0)), "nothing was said as the window came up")
    pump(1.0)
    said = announcements(0)
    expect(len(said) == 1, f"{len(said)} notifications at start instead of one: {said}")
    name, description = said[0]
    expect(name == START_WORDS, f"the start words are {name!r}")
    missing = [key for key in START_KEYS if key not in description]
    expect(not missing, f"the start words name no {missing}: {description!r}")
    order = [(kind, role, name) for kind, detail, role, name, _ in events
             if kind == "window:activate" or (kind == FOCUSED and detail == 1)
             or (kind == "object:state-changed:showing" and detail == 1 and role == pyatspi.ROLE_NOTIFICATION)]
    kinds = [kind for kind, _, _ in order]
    expect("window:activate" in kinds, f"the window was never activated: {order}")
    focus = [i for i, (kind, role, name) in enumerate(order)
             if kind == FOCUSED and role == pyatspi.ROLE_PUSH_BUTTON and name == "О программе"]
    shown = kinds.index("object:state-changed:showing")
    expect(focus and kinds.index("window:activate") < shown and focus[0] < shown,
           f"the start words came before the window and its focus: {order}")
    print(f"at start, after the window and «О программе»: {name} | {description}")


def main():
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing",
                                           "object:property-change:accessible-name", FOCUSED)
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
        check_named_once(node)
    print("every control shown has a Russian name, each panel's said once; no decoration in the tree")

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

    print("Tab, viewing:")
    check_tab_round(VIEWING_ROUND, "one round")
    xdotool("key", "F4")
    expect(pump(patience, lambda: any(n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "Проверить" and showing(n)
                                      for n in walk(frame))), "F4 showed no «Проверить»")
    check_tab_reaches(["Построй сам", "Проверить", "Показать ответ"], "«Построй сам»")
    xdotool("key", "F4")
    expect(pump(patience, lambda: not any(n.name == "Проверить" and showing(n) for n in walk(frame))),
           "F4 again left «Проверить» shown")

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
    edit_list = find(frame, pyatspi.ROLE_LIST, "Список рёбер нового графа")
    click(edit_list.getChildAtIndex(edit_list.childCount - 1))
    pump(0.3)
    since = len(events)
    click(find(frame, pyatspi.ROLE_PUSH_BUTTON, "Удалить выделенное"))
    said = announced(since, "deleting an edge")
    expect(said[0] == "Удалено ребро 0;1", f"deleting an edge said {said}")
    print(f"  {said[0]}")
    for node in walk(frame):
        if showing(node):
            check_named_once(node)
    check_tab_round(EDITING_ROUND, "Tab, one round")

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
    start = len(sys.argv) > 2 and sys.argv[1] == "--start"
    if len(sys.argv) > 1 and not start:
        program_pid = int(sys.argv[1])
    if len(sys.argv) > 2 + start:
        patience = float(sys.argv[2 + start])
    try:
        if start:
            listen_at_start(sys.argv[2])
        else:
            main()
    except Failed as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
