"""Reads the runs scripts/ablation kept (ROUND-BUILD-PROGRAM.json, Google Benchmark's own JSON)
and prints, for each case and each build but the reference, the build's real time over the
reference's: the median of the rounds over the reference's median, and the best over the best.

Usage: ablation_table.py <folder of runs> <reference build>
"""

import json
import pathlib
import statistics
import sys


def main():
    folder, reference = pathlib.Path(sys.argv[1]), sys.argv[2]
    times = {}  # (case, build) -> real times in ms, one a round
    for run in sorted(folder.glob("*.json")):
        # A build's name may hold dashes; the round's number and the program's name do not.
        build = run.stem.split("-", 1)[1].rsplit("-", 1)[0]
        for case in json.loads(run.read_text())["benchmarks"]:
            if case.get("run_type") == "iteration":
                unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[case["time_unit"]]
                times.setdefault((case["run_name"], build), []).append(case["real_time"] * unit)
    cases = sorted({case for case, _ in times})
    builds = sorted({build for _, build in times} - {reference})
    print(f"{'case':40} {'build':28} {'rounds':>6} {'median':>8} {'best':>8} {'ms':>9}")
    for case in cases:
        base = times.get((case, reference))
        if not base:
            continue
        print(f"{case:40} {reference:28} {len(base):6} {1:8.3f} {1:8.3f} "
              f"{statistics.median(base):9.2f}")
        for build in builds:
            mine = times.get((case, build))
            if not mine:
                continue
            print(f"{case:40} {build:28} {len(mine):6} "
                  f"{statistics.median(mine) / statistics.median(base):8.3f} "
                  f"{min(mine) / min(base):8.3f} {statistics.median(mine):9.2f}")


if __name__ == "__main__":
    main()
