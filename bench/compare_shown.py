#!/usr/bin/env python3
"""Runs the shown-window benchmark of two builds in turn, A B A B …, and
prints each operation's median in both and the ratio of the second to the
first, so that a change is measured in one run on one machine.

Usage: bench/compare_shown.py [--rounds N] [--runs N] [--largest] [--only WORD]
                              BEFORE/bench/virlan_shown AFTER/bench/virlan_shown
"""
import argparse
import os
import re
import statistics
import subprocess

ROW = re.compile(r"^(?P<name>.+?)\s+(?P<edges>\d+)\s+(?P<n>\d+)\s+(?P<median>[\d.]+)\s+(?P<anchor>.+?)\s+(?P<anchor_ms>[\d.]+)\s+(?P<ratio>[\d.]+)$")


def run(program, args):
    """The rows of one run: {(operation, edges): (median ms, anchor, anchor ms)}."""
    out = subprocess.run([program] + args, capture_output=True, text=True, check=True).stdout
    rows = {}
    for line in out.splitlines():
        match = ROW.match(line.strip())
        if match:
            rows[(match["name"].strip(), int(match["edges"]))] = (
                float(match["median"]), match["anchor"].strip(), float(match["anchor_ms"]))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--largest", action="store_true")
    parser.add_argument("--only")
    args = parser.parse_args()
    bench_args = ["--runs", str(args.runs)] + (["--largest"] if args.largest else []) + (
        ["--only", args.only] if args.only else [])

    print(f"load average before: {os.getloadavg()[0]:.2f}")
    results = {"before": [], "after": []}
    for _ in range(args.rounds):
        results["before"].append(run(args.before, bench_args))
        results["after"].append(run(args.after, bench_args))
    print(f"load average after: {os.getloadavg()[0]:.2f}")
    print(f"medians in ms over {args.rounds} rounds of {args.runs} runs each; "
          "after/before: the median of the round-by-round ratios; each figure also against its anchor")
    print(f"{'operation':34} {'edges':>9} {'before':>9} {'after':>9} {'after/before':>13}   "
          f"{'anchor':20} {'before ×':>9} {'after ×':>8}")
    for key in results["before"][0]:
        if not all(key in r for r in results["before"] + results["after"]):
            continue
        before = [r[key][0] for r in results["before"]]
        after = [r[key][0] for r in results["after"]]
        ratio = statistics.median(a / b for a, b in zip(after, before))
        anchors_before = [r[key][2] for r in results["before"]]
        anchors_after = [r[key][2] for r in results["after"]]
        anchor = results["before"][0][key][1]
        before_x = statistics.median(b / a for b, a in zip(before, anchors_before))
        after_x = statistics.median(b / a for b, a in zip(after, anchors_after))
        print(f"{key[0]:34} {key[1]:9d} {statistics.median(before):9.3f} {statistics.median(after):9.3f} "
              f"{ratio:13.3f}   {anchor:20} {before_x:9.2f} {after_x:8.2f}")


if __name__ == "__main__":
    main()
