#!/usr/bin/env bash
# Starts the launcher with the stand-in renderers beside it, inside a Wine session. On a real
# display the user works with the window; on the session's virtual display a screenshot of the
# dialog is saved and the launcher is ended.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
: "${WINEARCH:?run this inside tools/wine-session.sh}"

if [ -n "${QUORVEL_VIRTUAL_DISPLAY:-}" ]; then
  shot="$root/build/launcher.png"
  timeout 120 wine build/wintests/screenshot.exe "$shot"
  echo "No display: the launcher ran on a virtual one. Its dialog is in $shot"
else
  echo "Starting build/bin/Quorvel_Launcher.exe (renderers beside it: build/bin/Quorvel_*.exe)"
  status=0
  wine build/bin/Quorvel_Launcher.exe || status=$?
  echo "The launcher ended with exit status $status"
  # The session ends with the renderer it started, once the user closes it (Escape).
  while pgrep -f 'Quorvel_(OGL|D3D9|D3D10)\.exe' >/dev/null; do sleep 1; done
fi
