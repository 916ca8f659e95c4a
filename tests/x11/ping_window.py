#!/usr/bin/python3
"""Asks an X client whether it still answers: sends _NET_WM_PING to one of its
windows and waits for the reply that the client sends back to the root window.
A client answers once its event loop has handled every event before the ping,
so an answer also means that the window has caught up with the input sent
before it.

    ping_window.py WINDOW [SECONDS [PID]]
        one ping; exit status 0 if the client answered within SECONDS
        (default 60), 1 if not, 3 if the window is gone or goes, or process
        PID (the program that owns the window) ends meanwhile
    ping_window.py --serve [SECONDS]
        one ping for each line "WINDOW [PID]" read from standard input;
        prints "ok", "timeout" or "gone" for each, one line each

Window ids are decimal or 0x-prefixed hexadecimal, as xdotool prints them.
Needs python3-xlib (Debian's /usr/bin/python3).
"""

import os
import select
import sys
import time

from Xlib import X, display, error
from Xlib.protocol import event

# How often a wait looks whether the program is still there, in seconds.
LOOK = 0.1


def running(pid):
    """False once process pid has ended, also while it waits to be collected."""
    try:
        with open(f"/proc/{pid}/stat", encoding="ascii", errors="replace") as f:
            # The state follows the name, which is in parentheses.
            return f.read().rsplit(")", 1)[1].split()[0] not in ("Z", "X")
    except (OSError, IndexError):
        return False


class Pinger:
    def __init__(self):
        self.display = display.Display()
        self.root = self.display.screen().root
        # Clients send the answer to the root window for the window manager,
        # with the structure or the substructure masks: either reaches us.
        self.root.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask)
        self.wm_protocols = self.display.intern_atom("WM_PROTOCOLS")
        self.net_wm_ping = self.display.intern_atom("_NET_WM_PING")
        self.serial = 0

    def ping(self, window_id, seconds, pid=None):
        """"ok" if the client of window_id answered within seconds, "timeout"
        if not, "gone" if the window is unmapped or destroyed meanwhile, or
        process pid, when given, ends."""
        # The timestamp field identifies the ping; the client returns it as it is.
        self.serial += 1
        stamp = self.serial
        window = self.display.create_resource_object("window", window_id)
        try:
            # Told when the window goes from now on, and sure that it is shown
            # now (the question is a round trip: every event from before is in
            # the queue when the answer comes).
            window.change_attributes(event_mask=X.StructureNotifyMask, onerror=error.CatchError())
            if window.get_attributes().map_state != X.IsViewable:
                return "gone"
        except error.XError:
            return "gone"
        # What came before is no answer to this ping. (A new window can have
        # the id of one that went before it, and that one's going is no news.)
        while self.display.pending_events():
            self.display.next_event()
        message = event.ClientMessage(
            window=window,
            client_type=self.wm_protocols,
            data=(32, [self.net_wm_ping, stamp, window_id, 0, 0]),
        )
        # A window that goes right now makes this fail; the wait below sees it go.
        window.send_event(message, event_mask=X.NoEventMask, onerror=error.CatchError())
        self.display.flush()
        deadline = time.monotonic() + seconds
        while True:
            while self.display.pending_events():
                answer = self.display.next_event()
                if answer.type in (X.UnmapNotify, X.DestroyNotify) and answer.window.id == window_id:
                    return "gone"
                if (
                    answer.type == X.ClientMessage
                    and answer.client_type == self.wm_protocols
                    and answer.data[1][0] == self.net_wm_ping
                    and answer.data[1][1] == stamp
                    and answer.data[1][2] == window_id
                ):
                    return "ok"
            if pid is not None and not running(pid):
                return "gone"
            left = deadline - time.monotonic()
            if left <= 0:
                return "timeout"
            select.select([self.display.fileno()], [], [], min(left, LOOK))


def main(argv):
    if len(argv) >= 2 and argv[1] == "--serve":
        seconds = float(argv[2]) if len(argv) > 2 else 60.0
        pinger = Pinger()
        for line in sys.stdin:
            words = line.split()
            if words:
                pid = int(words[1]) if len(words) > 1 else None
                print(pinger.ping(int(words[0], 0), seconds, pid), flush=True)
        return 0
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    seconds = float(argv[2]) if len(argv) > 2 else 60.0
    pid = int(argv[3]) if len(argv) > 3 else None
    return {"ok": 0, "timeout": 1, "gone": 3}[Pinger().ping(int(argv[1], 0), seconds, pid)]


if __name__ == "__main__":
    sys.exit(main(sys.argv))
