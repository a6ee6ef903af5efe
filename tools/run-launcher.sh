#!/usr/bin/env bash
# Copyright (c) 2026 The Quorvel developers
# SPDX-License-Identifier: MIT
# Starts the launcher with the sample renderers beside it, or the launcher named (a copy beside
# renderers of one's own), inside a Wine session. On a real display the user works with the
# window, and the session lasts until the launcher and the renderer it started have ended; on the
# session's virtual display a screenshot of the dialog is saved and the launcher is ended.
#   tools/wine-session.sh win32|win64 --use-display tools/run-launcher.sh [LAUNCHER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
: "${WINEARCH:?run this inside tools/wine-session.sh}"

if [ -n "${QUORVEL_VIRTUAL_DISPLAY:-}" ]; then
  [ $# -eq 0 ] || {
    echo "run-launcher.sh: a launcher of one's own is started on a display only (DISPLAY)" >&2
    exit 2
  }
  shot="$root/build/launcher.png"
  timeout 120 wine build/wintests/screenshot.exe "$shot"
  echo "No display: the launcher ran on a virtual one. Its dialog is in $shot"
  echo "The launcher was closed there, so no renderer was started"
else
  launcher=()
  [ $# -gt 0 ] && launcher=("$(winepath -w "$1")")
  wine build/wintests/run_launcher.exe "${launcher[@]}"
fi
