#!/usr/bin/python3
"""«Построй сам» as a blind learner meets it, over AT-SPI.

Usage: construction_client.py PID [SECONDS]

Run by check_accessibility.sh after accessibility_client.py, with the same
program on $DISPLAY. Commits the graph of the edit list, starts «Построй сам»
by its key, builds the incidence matrix by keys (xdotool), a digit a cell as
the keys move on by themselves, with one 1 left out, checks it with
Ctrl+Enter and reads the score and the mistake as the program speaks them, and the wrong cell as the table tells it. Prints what it
checked; the first check that fails ends it with exit code 1 and the reason.
"""

import sys

import pyatspi

import accessibility_client as client
from accessibility_client import Failed, announced, events, expect, find, pump, xdotool


def said_since(since):
    return client.announcements(since)


def main():
    pyatspi.Registry.registerEventListener(client.on_event, "object:state-changed:showing",
                                           "object:property-change:accessible-name")
    expect(pump(client.patience, lambda: client.application() is not None), "the program is not on the bus")
    app = client.application()
    frame = next(app.getChildAtIndex(i) for i in range(app.childCount)
                 if app.getChildAtIndex(i) is not None and app.getChildAtIndex(i).name == client.APP)

    edit_list = find(frame, pyatspi.ROLE_LIST, "Список рёбер нового графа")
    edges = [edit_list.getChildAtIndex(i).name for i in range(edit_list.childCount)]
    pairs = [(int(item[0]), int(item[2])) for item in edges]
    print(f"the graph: {' '.join(edges)}")

    since = len(events)
    client.click(find(frame, pyatspi.ROLE_PUSH_BUTTON, "Готово"))
    announced(since, "the commit")

    since = len(events)
    xdotool("key", "F4")
    said = announced(since, "«Построй сам» by F4")
    expect(said[0].startswith("Построй сам: матрица инцидентности"), f"F4 said {said}")
    print(f"F4: {said[0]} | {said[1]}")
    table = find(frame, pyatspi.ROLE_TABLE, "Построй сам: Матрица инцидентности")
    expect(pump(client.patience, lambda: table.getState().contains(pyatspi.STATE_FOCUSED)
                or any(n.parent == table for n in client.focused_objects(frame))),
           "the learner's table did not take the focus")

    # The first entry is heard with its cell's place.
    since = len(events)
    xdotool("key", "1")
    said = announced(since, "the first entry")
    expect(said[0] == "V0, E1: 1", f"the first entry said {said}")
    print(f"an entry: {said[0]}")

    # The rest by keys, as one writes them: a digit a cell, each moving on to
    # the next column and from a row's last column to the next row; V0 of E2
    # (the edge 0;6) left out as a 0.
    left_out = (0, 1)
    keys = []
    for vertex in range(10):
        for column, (a, b) in enumerate(pairs):
            if (vertex, column) == (0, 0):
                continue
            keys.append("1" if vertex in (a, b) and (vertex, column) != left_out else "0")
    xdotool("key", "--delay", "30", *keys)
    pump(0.5)

    since = len(events)
    xdotool("key", "ctrl+Return")
    pump(client.patience, lambda: any(name.startswith("Верно") for name, _ in said_since(since)))
    said = [s for s in said_since(since) if s[0].startswith("Верно")]
    expect(said, f"the check said {said_since(since)}")
    score, mistakes = said[-1]
    # The score counts the ones to write: one per end of an edge, one for a loop.
    ones = sum(len({a, b}) for a, b in pairs)
    noun = "единицы" if ones % 10 == 1 and ones % 100 != 11 else "единиц"
    expect(score == f"Верно {ones - 1} из {ones} {noun}", f"the score was spoken as {score!r}")
    expect(mistakes == "Строка V0: не хватает 1 в столбце E2", f"the mistake was spoken as {mistakes!r}")
    print(f"the check: {score} | {mistakes}")

    cell = table.queryTable().getAccessibleAt(0, 1)
    expect(cell.name == "V0, E2: 0" and cell.description == "не хватает 1",
           f"the wrong cell is {cell.name!r}, {cell.description!r}")
    right = table.queryTable().getAccessibleAt(0, 0)
    expect(right.name == "V0, E1: 1" and right.description == "верно",
           f"a right cell is {right.name!r}, {right.description!r}")
    print(f"cells: {cell.name!r} {cell.description!r}; {right.name!r} {right.description!r}")

    xdotool("key", "F4")

    def learner_table_gone():
        return not [node for node in client.walk(frame)
                    if node.getRole() == pyatspi.ROLE_TABLE and node.name.startswith("Построй сам")]

    expect(pump(client.patience, learner_table_gone), "F4 did not leave «Построй сам»")
    print("F4 again: the table is gone")


if __name__ == "__main__":
    if len(sys.argv) > 1:
        client.program_pid = int(sys.argv[1])
    if len(sys.argv) > 2:
        client.patience = float(sys.argv[2])
    try:
        main()
    except Failed as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
    except Exception as error:  # a table gone from the bus reads as an error
        print(f"FAILED: {error!r}", file=sys.stderr)
        sys.exit(1)
