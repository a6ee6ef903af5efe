#!/usr/bin/env bash
# Starts the launcher with the sample renderers beside it, inside a Wine session. On a real
# display the user works with the window, and the session lasts until the launcher and the
# renderer it started have ended; on the session's virtual display a screenshot of the dialog is
# saved and the launcher is ended.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
: "${WINEARCH:?run this inside tools/wine-session.sh}"

if [ -n "${QUORVEL_VIRTUAL_DISPLAY:-}" ]; then
  shot="$root/build/launcher.png"
  timeout 120 wine build/wintests/screenshot.exe "$shot"
  echo "No display: the launcher ran on a virtual one. Its dialog is in $shot"
else
  wine build/wintests/run_launcher.exe
fi
