#!/usr/bin/env python3
"""Prints the side-by-side table of scripts/bench-compare: every row's median CPU time on
the base and on the work tree, and marks the rows slower by more than a quarter.

    bench-compare-table.py FOLDER PROGRAM...

FOLDER holds PROGRAM.base.json and PROGRAM.head.json (Google Benchmark's JSON output), or
PROGRAM.base.N.json and PROGRAM.head.N.json from alternating runs.
Exits with 1 when a row got slower by more than a quarter, or a program gave no figures.
"""
import glob
import json
import statistics
import sys

SLOWER = 1.25
TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def runs_of(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f).get("benchmarks", [])
    except (OSError, ValueError) as e:
        print(f"<!-- {path}: {e} -->", file=sys.stderr)
        return None


def medians(folder, program, side):
    """Each row's median CPU time in ms: the median aggregate of one run with repetitions,
    or the median over the alternating runs (PROGRAM.SIDE.N.json)."""
    paths = sorted(glob.glob(f"{folder}/{program}.{side}.[0-9]*.json")) or [f"{folder}/{program}.{side}.json"]
    times = {}
    for path in paths:
        runs = runs_of(path)
        if runs is None:
            continue
        for b in runs:
            if b.get("aggregate_name") not in (None, "median"):
                continue
            name = b.get("run_name", b["name"])
            times.setdefault(name, []).append(b["cpu_time"] * TO_MS[b.get("time_unit", "ns")])
    return {name: statistics.median(t) for name, t in times.items()} or None


def figure(ms):
    if ms is None:
        return ""
    if ms >= 100:
        return f"{ms:,.0f} ms"
    if ms >= 1:
        return f"{ms:.1f} ms"
    return f"{ms * 1000:.1f} µs"


def main():
    folder, programs = sys.argv[1], sys.argv[2:]
    slower = []
    failed = []
    print("| program | row | base | work tree | ratio |")
    print("|---|---|---|---|---|")
    for p in programs:
        base = medians(folder, p, "base")
        head = medians(folder, p, "head")
        if base is None or head is None:
            failed.append(p)
            print(f"| {p} | (no figures: see {p}.*.json.log) | | | |")
            continue
        for name in list(head) + [n for n in base if n not in head]:
            b, h = base.get(name), head.get(name)
            if b and h:
                ratio = h / b
                mark = " **slower**" if ratio > SLOWER else ""
                if mark:
                    slower.append(f"{p} {name}")
                shown = f"{ratio:.2f}×{mark}"
            else:
                shown = "new" if b is None else "gone"
            print(f"| {p} | {name} | {figure(b)} | {figure(h)} | {shown} |")
    print()
    if slower:
        print(f"Slower by more than a quarter ({len(slower)}):")
        for s in slower:
            print(f"- {s}")
    else:
        print("No row is slower by more than a quarter.")
    if failed:
        print(f"Programs without figures: {', '.join(failed)}")
    return 1 if slower or failed else 0


if __name__ == "__main__":
    sys.exit(main())
