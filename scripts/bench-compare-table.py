#!/usr/bin/env python3
"""Prints the side-by-side table of scripts/bench-compare: every row's median CPU time on
the base and on the work tree, and marks the rows slower by more than a quarter.

    bench-compare-table.py FOLDER PROGRAM...

FOLDER holds PROGRAM.base.json and PROGRAM.head.json (Google Benchmark's JSON output).
Exits with 1 when a row got slower by more than a quarter, or a program gave no figures.
"""
import json
import sys

SLOWER = 1.25
TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def medians(path):
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError) as e:
        print(f"<!-- {path}: {e} -->", file=sys.stderr)
        return None
    rows = {}
    for b in data.get("benchmarks", []):
        # With repetitions, the median aggregate; a row run once has none.
        if b.get("aggregate_name") not in (None, "median"):
            continue
        name = b.get("run_name", b["name"])
        if b.get("aggregate_name") is None and name in rows:
            continue
        rows[name] = b["cpu_time"] * TO_MS[b.get("time_unit", "ns")]
    return rows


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
        base = medians(f"{folder}/{p}.base.json")
        head = medians(f"{folder}/{p}.head.json")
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
