#!/usr/bin/env python3
# Copyright (c) 2026 The Quorvel developers
# SPDX-License-Identifier: MIT
"""Fail when the table of checks in docs/checker.md is not what the checker's --list says.

Usage: check_checker_doc.py --checker Quorvel_Check.exe --doc docs/checker.md [--run wine]

The checker is run with --level 10 --list (under the --run program, Wine here), which prints
"name (level N): rule" for every check in its order. The doc's table has a row per check,
"| `name` | N | rule | why |"; its rule, with the Markdown code marks taken out, must be the
checker's, word for word, and the rows must be the checks in the same order. Each finding names
the doc's line and what the checker says, ready to be copied in.
"""

import argparse
import re
import subprocess
import sys

LISTED = re.compile(r"^(?P<name>[a-z0-9-]+) \(level (?P<level>[0-9]+)\): (?P<rule>.+)$")
ROW = re.compile(r"^\| `(?P<name>[a-z0-9-]+)` \| (?P<level>[0-9]+) \| (?P<rule>[^|]+) \|")


def listed_checks(run, checker):
    """The checker's (name, level, rule) for every check, in its order."""
    output = subprocess.run(run + [checker, "--level", "10", "--list"], capture_output=True,
                            check=True, timeout=120).stdout.decode("utf-8")
    checks = []
    for line in output.splitlines():
        match = LISTED.match(line.rstrip("\r"))
        if not match:
            sys.exit("check_checker_doc: the checker's --list printed %r" % line)
        checks.append((match["name"], int(match["level"]), match["rule"]))
    return checks


def documented_checks(doc):
    """The doc's (line number, name, level, rule) for every row of the table of checks."""
    rows = []
    with open(doc, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            match = ROW.match(line)
            if match:
                rows.append((number, match["name"], int(match["level"]),
                             match["rule"].strip().replace("`", "")))
    return rows


def findings(listed, documented, doc):
    for index, (name, level, rule) in enumerate(listed):
        if index >= len(documented):
            yield "%s: no row for %s (level %d): %s" % (doc, name, level, rule)
            continue
        number, doc_name, doc_level, doc_rule = documented[index]
        where = "%s:%d" % (doc, number)
        if doc_name != name:
            yield "%s: the row of `%s` where the checker's check %d is `%s`" % (
                where, doc_name, index + 1, name)
            continue
        if doc_level != level:
            yield "%s: `%s` at level %d, but the checker says level %d" % (
                where, name, doc_level, level)
        if doc_rule != rule:
            yield "%s: the rule of `%s` is not the checker's; it says: %s" % (where, name, rule)
    for number, doc_name, _, _ in documented[len(listed):]:
        yield "%s:%d: a row for `%s`, which the checker has no check of" % (doc, number, doc_name)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--checker", required=True)
    parser.add_argument("--doc", required=True)
    parser.add_argument("--run", nargs="*", default=[], help="the program to run the checker with")
    arguments = parser.parse_args()
    listed = listed_checks(arguments.run, arguments.checker)
    if not listed:
        sys.exit("check_checker_doc: the checker listed no check")
    found = list(findings(listed, documented_checks(arguments.doc), arguments.doc))
    for finding in found:
        print(finding)
    if found:
        print("check_checker_doc: %d findings" % len(found))
        return 1
    print("check_checker_doc: the %d checks of %s are the checker's" % (len(listed), arguments.doc))
    return 0


if __name__ == "__main__":
    sys.exit(main())
