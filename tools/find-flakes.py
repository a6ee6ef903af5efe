#!/usr/bin/env python3
# Copyright (c) 2026 The Quorvel developers
# SPDX-License-Identifier: MIT
"""Finds flaky Wine tests before CI does: runs make test's Wine sessions again and again on a
small, busy machine (pinned to a few cores, every other core kept busy) and tells how often each
test failed, with the log of each failing round.

    tools/find-flakes.py [--rounds N] [--checker-rounds M] [--cores K] [--out DIR]

Run it from the checkout after `make test` (or `make flakes`, which builds first). Each round
runs the sessions at once as make test does; the checker's two long sessions run in the first M
rounds only. Ends with status 1 when any test failed."""
import argparse
import os
import resource
import subprocess
import sys
import time
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
# make test's Wine sessions (the Makefile's targets), the checker's apart.
SESSIONS = ["wine-tests", "wine-tests-small-screen", "wine-tests-clang", "wine-tests-x64"]
CHECKER_SESSIONS = ["wine-tests-checker-win32", "wine-tests-checker-win64"]


def spin_on(core):
    os.sched_setaffinity(0, {core})
    # The lowest priority: the core stays busy, yet other work of the machine's goes first.
    os.nice(19)


def busy_other_cores(pinned):
    """One process spinning on each core outside `pinned`, as other work on a shared machine."""
    return [
        subprocess.Popen([sys.executable, "-c", "while True: pass"],
                         preexec_fn=lambda core=core: spin_on(core))
        for core in sorted(os.sched_getaffinity(0) - pinned)
    ]


def pinned_with_cores_dumped(pinned):
    os.sched_setaffinity(0, pinned)
    # A test program that crashes leaves its core file in its test's folder (core_pattern "core").
    resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))


def results_of(folder):
    """Each test's outcome in the round, {(session, test): (passed, message)}, and the tests
    skipped since Wine's X11 driver ended a program during them (tests/CMakeLists.txt)."""
    outcomes, ended_by_wine = {}, set()
    for report in sorted(folder.glob("*.xml")):
        for case in ET.parse(report).getroot().iter("testcase"):
            if case.get("status") == "notrun":
                skipped = case.find("skipped")
                if skipped is not None and skipped.get("message") == "SKIP_REGULAR_EXPRESSION_MATCHED":
                    ended_by_wine.add((report.stem, case.get("name")))
                continue
            failure = case.find("failure")
            passed = failure is None and case.get("status") != "fail"
            message = "" if failure is None else failure.get("message", "")
            outcomes[(report.stem, case.get("name"))] = (passed, message)
    return outcomes, ended_by_wine


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--checker-rounds", type=int, default=2)
    parser.add_argument("--cores", type=int, default=2, help="how many cores the tests get")
    parser.add_argument("--out", type=Path, default=ROOT / "build" / "flakes")
    args = parser.parse_args()

    allowed = sorted(os.sched_getaffinity(0))
    if len(allowed) < args.cores:
        sys.exit(f"find-flakes: this machine has {len(allowed)} cores, fewer than --cores {args.cores}")
    pinned = set(allowed[: args.cores])
    spinners = busy_other_cores(pinned)
    print(f"find-flakes: the tests on cores {sorted(pinned)}, {len(spinners)} other cores kept busy")
    runs, failures, first_log, wine_ended = {}, {}, {}, {}
    try:
        for round_number in range(1, args.rounds + 1):
            folder = args.out / f"round-{round_number}"
            subprocess.run(["rm", "-rf", str(folder)], check=True)
            folder.mkdir(parents=True)
            targets = SESSIONS + (CHECKER_SESSIONS if round_number <= args.checker_rounds else [])
            log = folder / "make.log"
            started = time.monotonic()
            with open(log, "w") as out:
                # -k: a failed session does not stop the others.
                status = subprocess.run(
                    ["make", "-k", f"-j{len(targets)}", "--output-sync=target",
                     f"RESULTS_DIR={folder}", *targets],
                    cwd=ROOT, stdout=out, stderr=subprocess.STDOUT,
                    preexec_fn=lambda: pinned_with_cores_dumped(pinned),
                ).returncode
            outcomes, ended_by_wine = results_of(folder)
            failed = sorted(key for key, (passed, _) in outcomes.items() if not passed)
            for key in ended_by_wine:
                wine_ended.setdefault(key, []).append(round_number)
            for key, (passed, _) in outcomes.items():
                runs[key] = runs.get(key, 0) + 1
                if not passed:
                    failures[key] = failures.get(key, 0) + 1
                    first_log.setdefault(key, log)
            print(f"round {round_number}: {len(outcomes)} tests, {len(failed)} failed, "
                  f"make status {status}, {time.monotonic() - started:.0f} s"
                  + "".join(f"\n  FAILED {session}: {test}" for session, test in failed)
                  + "".join(f"\n  SKIPPED {session}: {test}: Wine's X11 driver ended a program"
                            for session, test in sorted(ended_by_wine)),
                  flush=True)
            if status != 0 and not failed:
                print(f"  make failed without a failed test: see {log}")
                failures[("make", "status")] = failures.get(("make", "status"), 0) + 1
    finally:
        for spinner in spinners:
            spinner.kill()
    print("\nFailures per test (session: test: failed of runs):")
    for key in sorted(runs):
        if key in failures:
            print(f"  {key[0]}: {key[1]}: {failures[key]} of {runs[key]}  (first: {first_log[key]})")
    if wine_ended:
        print("Skipped since Wine's X11 driver ended a program (session: test: rounds):")
        for key, rounds in sorted(wine_ended.items()):
            print(f"  {key[0]}: {key[1]}: {', '.join(map(str, rounds))}")
    flaky = sum(1 for key in failures if key in runs)
    print(f"{len(runs)} tests, {flaky} failed at least once in {args.rounds} rounds "
          f"({args.checker_rounds} with the checker's sessions)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
