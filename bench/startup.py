#!/usr/bin/env python3
"""Times whole runs of the start-up programs, from the process's start to its
exit right after the first paint: the main window (virlan_startup) against
the minimal window (virlan_minimal_window), in turn, on the offscreen
platform and under one Xvfb server for all runs. Prints the medians of the
wall time, the CPU time (user and system) and the peak resident memory, and
the median of the ratios run by run.

Usage: bench/startup.py [--runs N] [--also NAME=PROGRAM ...] [build folder]

--also times further start-up programs in the same turn, for example the
main window of another build: --also before=/tmp/old/bench/virlan_startup.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time


def run_once(command, env):
    """Wall seconds, CPU seconds and peak RSS in KiB of one whole run."""
    start = time.perf_counter()
    child = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        raise RuntimeError(f"{command[0]} ended with {child.returncode}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def measure(programs, env, runs):
    """Runs the programs in turn, one warm-up round first."""
    figures = {name: [] for name, _ in programs}
    for round_ in range(runs + 1):
        for name, command in programs:
            result = run_once(command, env)
            if round_ > 0:
                figures[name].append(result)
    return figures


def report(title, figures, anchor, runs):
    print(f"{title} (median of {runs} runs; ratios: median of the run-by-run ratios to the {anchor})")
    print(f"  {'':16} {'wall ms':>9} {'CPU ms':>9} {'peak MiB':>9}   {'wall ×':>7} {'CPU ×':>7} {'RSS ×':>7}")
    base = figures[anchor]
    for name, rows in figures.items():
        wall = statistics.median(r[0] for r in rows) * 1000
        cpu = statistics.median(r[1] for r in rows) * 1000
        rss = statistics.median(r[2] for r in rows) / 1024
        ratios = [statistics.median(a[i] / b[i] for a, b in zip(rows, base)) for i in range(3)]
        print(f"  {name:16} {wall:9.1f} {cpu:9.1f} {rss:9.1f}   {ratios[0]:7.3f} {ratios[1]:7.3f} {ratios[2]:7.3f}")


def start_xvfb():
    """An Xvfb server on a free display: (process, display) or None."""
    if not shutil.which("Xvfb"):
        return None
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as answer:
        display = answer.readline().strip()
    if not display:
        server.kill()
        return None
    return server, ":" + display


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build-bench")
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--also", action="append", default=[], metavar="NAME=PROGRAM")
    args = parser.parse_args()

    startup = os.path.join(args.build, "bench", "virlan_startup")
    minimal = os.path.join(args.build, "bench", "virlan_minimal_window")
    for program in (startup, minimal):
        if not os.access(program, os.X_OK):
            sys.exit(f"no {program}: build with -DVIRLAN_BENCH=ON")
    programs = [("main window", [startup])]
    for extra in args.also:
        name, _, program = extra.partition("=")
        programs.append((name, [program]))
    programs.append(("minimal window", [minimal]))

    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env["QT_QPA_PLATFORM"] = "offscreen"
    print(f"load average before: {os.getloadavg()[0]:.2f}")
    report("offscreen", measure(programs, env, args.runs), "minimal window", args.runs)

    xvfb = start_xvfb()
    if xvfb is None:
        print("Xvfb not found: its figures skipped")
        return
    server, display = xvfb
    try:
        env["QT_QPA_PLATFORM"] = "xcb"
        env["DISPLAY"] = display
        report("Xvfb", measure(programs, env, args.runs), "minimal window", args.runs)
    finally:
        server.terminate()
        server.wait()
    print(f"load average after: {os.getloadavg()[0]:.2f}")


if __name__ == "__main__":
    main()
