#!/usr/bin/env bash
# Copyright (c) 2026 The Quorvel developers
# SPDX-License-Identifier: MIT
# Runs two Wine sessions of tools/wine-session.sh at the same time in this checkout, each
# leaving a program running when its command ends, and fails unless both worked in prefixes of
# their own and, once they have ended, neither prefix nor any process of theirs is left: Wine's
# server and services, the program, the virtual display. Every process of a session carries its
# WINEPREFIX in its environment, which is how they are found.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The processes that carry WINEPREFIX=$1, one a line: the id, then the command line.
session_processes() {
  local process
  for process in /proc/[0-9]*; do
    if grep -qzxF "WINEPREFIX=$1" "$process/environ" 2>/dev/null; then
      echo "${process#/proc/} $(tr '\0' ' ' <"$process/cmdline" 2>/dev/null)"
    fi
  done
}

# Session $1's command: it tells its prefix, waits until session $2 runs too, and starts
# Notepad without waiting for it, then lists the processes of its session.
session() {
  "$root/tools/wine-session.sh" win32 bash -c '
    set -e
    work=$0 name=$1 other=$2
    echo "$WINEPREFIX" >"$work/$name.prefix"
    for _ in $(seq 600); do
      [ -s "$work/$other.prefix" ] && break
      sleep 0.1
    done
    if [ ! -s "$work/$other.prefix" ]; then
      echo "session $name: session $other did not start" >&2
      exit 1
    fi
    wine start notepad.exe
    # Notepad is running once its window is there.
    for _ in $(seq 600); do
      xdotool search --name Notepad >/dev/null 2>&1 && break
      sleep 0.1
    done
    source "$work/functions"
    session_processes "$WINEPREFIX" >"$work/$name.processes"
  ' "$work" "$1" "$2"
}
declare -f session_processes >"$work/functions"

failed=0
fail() {
  echo "wine-sessions: $*" >&2
  failed=1
}
session a b >"$work/a.log" 2>&1 &
a=$!
session b a >"$work/b.log" 2>&1 &
b=$!
wait "$a" || fail "session a failed: $(cat "$work/a.log")"
wait "$b" || fail "session b failed: $(cat "$work/b.log")"
[ "$failed" = 0 ] || exit 1

prefix_a=$(cat "$work/a.prefix")
prefix_b=$(cat "$work/b.prefix")
[ "$prefix_a" != "$prefix_b" ] || fail "both sessions used the prefix $prefix_a"
for name in a b; do
  prefix=$(cat "$work/$name.prefix")
  # The search finds what ran during the session.
  for program in Xvfb wineserver services.exe notepad.exe; do
    grep -q "$program" "$work/$name.processes" ||
      fail "session $name: no $program among its processes: $(cat "$work/$name.processes")"
  done
  [ ! -e "$prefix" ] || fail "session $name left its prefix $prefix"
  left=$(session_processes "$prefix")
  [ -z "$left" ] || fail "session $name left running: $left"
done
[ "$failed" = 0 ] || exit 1
echo "wine-sessions: two sessions at once, each in a prefix of its own; nothing left of either"
