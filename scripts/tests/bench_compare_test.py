#!/usr/bin/env python3
"""bench-compare's table from made-up benchmark output, and the folder its figures go to.

    bench_compare_test.py SCRIPTS_DIR
"""
import contextlib
import importlib.util
import io
import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
P = "demo_benchmark"
TABLE = os.path.join(SCRIPTS, "bench-compare-table.py")
spec = importlib.util.spec_from_file_location("bench_compare_table", TABLE)
bench_compare_table = importlib.util.module_from_spec(spec)
spec.loader.exec_module(bench_compare_table)


def run_json(rows):
    """Google Benchmark's JSON for rows given as name: CPU ms, or name: Exception (SkipWithError)."""
    out = []
    for name, value in rows.items():
        b = {"name": name, "run_name": name, "run_type": "iteration", "iterations": 1, "time_unit": "ns"}
        if isinstance(value, Exception):
            b |= {"error_occurred": True, "error_message": str(value), "cpu_time": 0.0}
        else:
            b["cpu_time"] = value * 1e6
        out.append(b)
    return json.dumps({"context": {}, "benchmarks": out})


def table(folder, base_runs, head_runs, base_rows=None):
    """Writes each side's runs (a dict of rows, a text for a file that is no JSON, or
    ("exit", status, rows) for a run that ended with an error), and the rows the base's own
    benchmarks list when given, and prints the table."""
    if base_rows is not None:
        with open(os.path.join(folder, f"{P}.base.rows"), "w") as f:
            f.write("".join(f"{r}\n" for r in base_rows))
    for side, runs in (("base", base_runs), ("head", head_runs)):
        for n, run in enumerate(runs, 1):
            path = os.path.join(folder, f"{P}.{side}.{n}.json")
            if isinstance(run, tuple):
                with open(f"{path}.failed", "w") as f:
                    f.write(f"{run[1]}\n")
                run = run[2]
            with open(path, "w") as f:
                f.write(run if isinstance(run, str) else run_json(run))
            open(f"{path}.log", "w").close()
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        code = bench_compare_table.main(folder, P)
    return code, out.getvalue()


class TableTest(unittest.TestCase):
    def test_cases(self):
        ok = {"A": 10.0, "B": 1.0}
        cases = [
            # name, base runs, work tree runs, exit status, texts the output holds
            ("same", [ok], [ok], 0, ["| demo_benchmark | A | 10.0 ms | 10.0 ms | 1.00× |",
                                     "No row is slower by more than a quarter."]),
            ("median of the rounds", [ok, ok, ok], [{"A": 1.0, "B": 1.0}, {"A": 12.0, "B": 1.0},
                                                    {"A": 50.0, "B": 1.0}], 0,
             ["| A | 10.0 ms | 12.0 ms | 1.20× |"]),
            ("slower", [ok], [{"A": 13.0, "B": 1.0}], 1,
             ["| A | 10.0 ms | 13.0 ms | 1.30× **slower** |", "Slower by more than a quarter (1):"]),
            ("failed on the work tree", [ok], [{"A": 10.0, "B": Exception("not found")}], 1,
             ["| B | 1.0 ms | failed | **failed on the work tree**: not found |",
              "**Failed on the work tree** (1):", "- `demo_benchmark` B: not found"]),
            ("failed in one round of the work tree", [ok, ok], [ok, {"A": 10.0, "B": Exception("refused")}], 1,
             ["**failed on the work tree**: refused"]),
            ("failed on both", [{"A": 10.0, "B": Exception("x")}], [{"A": 10.0, "B": Exception("y")}], 1,
             ["**failed on the work tree**: y"]),
            ("missing on the work tree", [ok], [{"A": 10.0}], 1,
             ["| B | 1.0 ms |  | **missing on the work tree** |", "**Missing on the work tree** (1):"]),
            ("missing in one round", [ok, ok], [ok, {"A": 10.0}], 1,
             ["**missing on the work tree** in 1 of 2 runs"]),
            ("new", [{"A": 10.0}], [ok], 0,
             ["| B |  | 1.0 ms | new |", "New on the work tree (not counted against it) (1):"]),
            ("failed on the base only", [{"A": 10.0, "B": Exception("no such column")}], [ok], 0,
             ["| B | failed | 1.0 ms | failed on the base only |",
              "Failed on the base only (not counted against the work tree) (1):",
              "- `demo_benchmark` B: no such column"]),
            ("a work tree's run that crashed", [ok, ok], [ok, '{"benchmarks": [{"na'], 1,
             ["`demo_benchmark` demo_benchmark.head.2.json: no figures"]),
            ("a work tree's run that ended with an error", [ok], [("exit", 134, ok)], 1,
             ["`demo_benchmark` demo_benchmark.head.1.json: exit status 134\n"]),
            ("a base's run that crashed", [ok, ""], [ok, ok], 0,
             ["Runs of the base that failed (not counted against the work tree) (1):"]),
            ("no figures from the work tree", [ok], [""], 1, ["**no figures from the work tree**"]),
            ("no figures from the base", [""], [ok], 1, ["**no figures from the base**"]),
        ]
        for name, base, head, status, texts in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                code, out = table(folder, base, head)
                self.assertEqual(code, status, out)
                for text in texts:
                    self.assertIn(text, out)
                # A run that failed says nothing of the rows' speed as a whole.
                if code:
                    self.assertNotIn("No row is slower", out)

    def test_rows_of_the_base_own_benchmarks(self):
        # The base timed with the work tree's benchmarks lacks the rows the work tree removed.
        ok = {"A": 10.0, "B": 1.0}
        cases = [
            # name, base runs, work tree runs, the base's own rows, exit status, texts the output holds
            ("a row removed from the work tree", [{"A": 10.0}], [{"A": 10.0}], ["A", "B", "C/8"], 1,
             ["| demo_benchmark | B |  |  | **missing on the work tree**: removed from its benchmarks |",
              "**Missing on the work tree** (2):",
              "- `demo_benchmark` B (removed from the work tree's benchmarks)",
              "- `demo_benchmark` C/8 (removed from the work tree's benchmarks)"]),
            ("every row kept", [ok], [ok], ["A", "B"], 0, ["No row is slower by more than a quarter."]),
            ("a new row", [ok], [ok], ["A"], 0, ["| B | 1.0 ms | 1.0 ms | 1.00× |"]),
            ("missing in the base's run as well", [ok], [{"A": 10.0}], ["A", "B"], 1,
             ["| B | 1.0 ms |  | **missing on the work tree** |", "**Missing on the work tree** (1):"]),
        ]
        for name, base, head, rows, status, texts in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                code, out = table(folder, base, head, rows)
                self.assertEqual(code, status, out)
                for text in texts:
                    self.assertIn(text, out)

    def test_the_script_exits_with_the_finding_and_lists_only_the_failing_row(self):
        with tempfile.TemporaryDirectory() as folder:
            table(folder, [{"A": 1.0, "B": 1.0}], [{"A": 1.0, "B": Exception("bad")}])
            r = subprocess.run([sys.executable, TABLE, folder, P], capture_output=True, text=True)
            self.assertEqual(r.returncode, 1, r.stdout + r.stderr)
            self.assertIn("| A | 1.0 ms | 1.0 ms | 1.00× |", r.stdout)
            self.assertNotIn("`demo_benchmark` A", r.stdout)


class FolderTest(unittest.TestCase):
    def ready(self, folder):
        return subprocess.run([os.path.join(SCRIPTS, "bench-compare-folder"), folder],
                              capture_output=True, text=True)

    def test_a_folder_of_other_files_is_refused_untouched(self):
        with tempfile.TemporaryDirectory() as folder:
            for name in ("notes.txt", "x.json"):
                open(os.path.join(folder, name), "w").close()
            r = self.ready(folder)
            self.assertNotEqual(r.returncode, 0)
            self.assertIn("did not write", r.stderr)
            self.assertEqual(sorted(os.listdir(folder)), ["notes.txt", "x.json"])

    def test_a_new_folder_is_made_and_a_marked_one_loses_only_the_runs_figures(self):
        with tempfile.TemporaryDirectory() as parent:
            folder = os.path.join(parent, "compare")
            self.assertEqual(self.ready(folder).returncode, 0)
            self.assertEqual(os.listdir(folder), [".bench-compare"])
            ours = ["p.base.1.json", "p.head.1.json.log", "p.head.1.json.failed", "p.base.rows", "table.md"]
            for name in ours + ["notes.txt"]:
                open(os.path.join(folder, name), "w").close()
            os.mkdir(os.path.join(folder, "kept"))
            self.assertEqual(self.ready(folder).returncode, 0)
            self.assertEqual(sorted(os.listdir(folder)), [".bench-compare", "kept", "notes.txt"])


if __name__ == "__main__":
    unittest.main()
