#!/usr/bin/env python3
"""Prints the side-by-side table of scripts/bench-compare: every row's median CPU time on
the base and on the work tree, and marks the rows slower by more than a quarter, and the rows
that failed or are missing on the work tree.

    bench-compare-table.py FOLDER PROGRAM...

FOLDER holds PROGRAM.base.N.json and PROGRAM.head.N.json (Google Benchmark's JSON output) from
the rounds, or PROGRAM.base.json and PROGRAM.head.json from one run with repetitions; a run
that ended with an error left PROGRAM.SIDE.N.json.failed beside them, holding its exit status.
PROGRAM.base.rows, where there is one, lists the rows of the base's own benchmarks, one a line:
the base may have been timed with the work tree's, which lack the rows the work tree removed.
Exits with 1 when a row got slower by more than a quarter, failed (SkipWithError) or is missing
on the work tree, a run of the work tree failed, or a program gave no figures. A row that is
new on the work tree, or failed on the base only, is listed but does not fail the comparison.
"""
import glob
import json
import os
import re
import statistics
import sys

SLOWER = 1.25
TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


class Side:
    """One side's runs of a program: each row's CPU times (ms) and error messages, in how
    many readable runs each row appeared, and the runs that gave no figures."""

    def __init__(self):
        self.times = {}
        self.errors = {}
        self.seen = {}  # in the order the rows ran
        self.readable = 0
        self.broken = {}  # run's JSON file: what went wrong

    def has_figures(self):
        return bool(self.times or self.errors)

    def present(self, name):
        return name in self.times or name in self.errors


def run_paths(folder, program, side):
    """The JSON file of every run of a side, found by its output or by its log."""
    pattern = re.compile(rf"{re.escape(program)}\.{side}\.[0-9]+\.json")
    names = {
        os.path.basename(p).removesuffix(".log")
        for p in glob.glob(f"{glob.escape(folder)}/{glob.escape(program)}.{side}.*.json*")
    }
    paths = sorted(os.path.join(folder, n) for n in names if pattern.fullmatch(n))
    return paths or [os.path.join(folder, f"{program}.{side}.json")]


def read_side(folder, program, side):
    s = Side()
    for path in run_paths(folder, program, side):
        name = os.path.basename(path)
        try:
            with open(f"{path}.failed", encoding="utf-8") as f:
                s.broken[name] = [f"exit status {f.read().strip()}"]
        except FileNotFoundError:
            pass
        try:
            with open(path, encoding="utf-8") as f:
                runs = json.load(f).get("benchmarks", [])
        except (OSError, ValueError) as e:
            s.broken.setdefault(name, []).append(f"no figures ({e.__class__.__name__})")
            continue
        s.readable += 1
        names = {}
        for b in runs:
            row = b.get("run_name", b["name"])
            if b.get("error_occurred"):
                s.errors[row] = b.get("error_message", "") or "error"
            elif b.get("aggregate_name") in (None, "median"):
                s.times.setdefault(row, []).append(b["cpu_time"] * TO_MS[b.get("time_unit", "ns")])
            else:
                continue
            names[row] = True
        for row in names:
            s.seen[row] = s.seen.get(row, 0) + 1
    return s


def own_rows(folder, program):
    """The rows of the base's own benchmarks, or none when they were not listed."""
    try:
        with open(os.path.join(folder, f"{program}.base.rows"), encoding="utf-8") as f:
            return list(dict.fromkeys(line.strip() for line in f if line.strip()))
    except FileNotFoundError:
        return []


def figure(ms):
    if ms is None:
        return ""
    if ms >= 100:
        return f"{ms:,.0f} ms"
    if ms >= 1:
        return f"{ms:.1f} ms"
    return f"{ms * 1000:.1f} µs"


def cell(text):
    return " ".join(text.split()).replace("|", "\\|")


def shown(side, name):
    if name in side.errors:
        return "failed"
    t = side.times.get(name)
    return figure(statistics.median(t)) if t else ""


def compare(folder, programs):
    """The table's lines and the rows of each kind of finding."""
    found = {k: [] for k in ("failed", "missing", "slower", "broken", "new", "base failed", "base broken")}
    lines = ["| program | row | base | work tree | ratio |", "|---|---|---|---|---|"]
    for p in programs:
        base, head = read_side(folder, p, "base"), read_side(folder, p, "head")
        if not head.has_figures() or not base.has_figures():
            which = "the work tree" if not head.has_figures() else "the base"
            found["broken"].append(f"`{p}`: no figures from {which}")
            lines.append(f"| {p} | **no figures from {which}**: see {p}.*.json.log | | | |")
            continue
        found["broken"] += [f"`{p}` {name}: {', '.join(what)}" for name, what in head.broken.items()]
        found["base broken"] += [f"`{p}` {name}: {', '.join(what)}" for name, what in base.broken.items()]
        removed = [n for n in own_rows(folder, p) if not head.present(n) and n not in base.seen]
        for name in list(head.seen) + [n for n in base.seen if not head.present(n)] + removed:
            row = f"`{p}` {name}"
            if name in removed:
                found["missing"].append(f"{row} (removed from the work tree's benchmarks)")
                mark = "**missing on the work tree**: removed from its benchmarks"
            elif name in head.errors:
                found["failed"].append(f"{row}: {cell(head.errors[name])}")
                mark = f"**failed on the work tree**: {cell(head.errors[name])}"
            elif not head.present(name):
                found["missing"].append(row)
                mark = "**missing on the work tree**"
            elif head.seen[name] < head.readable:
                found["missing"].append(f"{row} (in {head.seen[name]} of {head.readable} runs)")
                mark = f"**missing on the work tree** in {head.readable - head.seen[name]} of {head.readable} runs"
            elif not base.present(name):
                found["new"].append(row)
                mark = "new"
            elif name in base.errors:
                found["base failed"].append(f"{row}: {cell(base.errors[name])}")
                mark = "failed on the base only"
            elif (b := statistics.median(base.times[name])) <= 0:
                mark = "no time on the base"
            else:
                ratio = statistics.median(head.times[name]) / b
                mark = f"{ratio:.2f}×"
                if ratio > SLOWER:
                    found["slower"].append(row)
                    mark += " **slower**"
            lines.append(f"| {p} | {cell(name)} | {shown(base, name)} | {shown(head, name)} | {mark} |")
    return lines, found


def summary(found):
    lines = []

    def listing(key, title):
        if found[key]:
            lines.extend([f"{title} ({len(found[key])}):", ""])
            lines.extend(f"- {r}" for r in found[key])
            lines.append("")

    listing("failed", "**Failed on the work tree**")
    listing("missing", "**Missing on the work tree**")
    listing("broken", "**Runs of the work tree that failed, or programs without figures**")
    if found["slower"]:
        listing("slower", "Slower by more than a quarter")
    elif not (found["failed"] or found["missing"] or found["broken"]):
        lines.extend(["No row is slower by more than a quarter.", ""])
    listing("new", "New on the work tree (not counted against it)")
    listing("base failed", "Failed on the base only (not counted against the work tree)")
    listing("base broken", "Runs of the base that failed (not counted against the work tree)")
    return lines[:-1]


def main(folder, *programs):
    lines, found = compare(folder, programs)
    print("\n".join(lines + [""] + summary(found)))
    return 1 if found["failed"] or found["missing"] or found["broken"] or found["slower"] else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
