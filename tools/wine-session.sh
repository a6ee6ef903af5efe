#!/usr/bin/env bash
# Runs a command inside a throwaway Wine prefix under build/, on a virtual X display of its own
# unless --use-display is given and DISPLAY is set. Everything started here is stopped at the end.
#   tools/wine-session.sh win32|win64 [--use-display] COMMAND...
# win32 is 32-bit Windows; win64 is 64-bit Windows, where the 32-bit programs run under WoW64.
# The architecture is always named: with wine64 installed, a prefix made without it is 64-bit.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
arch=${1:-}
case "$arch" in
  win32 | win64) shift ;;
  *)
    echo "usage: $0 win32|win64 [--use-display] COMMAND..." >&2
    exit 2
    ;;
esac
use_display=0
if [ "${1:-}" = "--use-display" ]; then
  use_display=1
  shift
fi

export WINEPREFIX="$root/build/wineprefix-$arch"
export WINEARCH=$arch
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

xvfb_pid=
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

if [ "$use_display" = 0 ] || [ -z "${DISPLAY:-}" ]; then
  # Xvfb picks a free display number and writes it to the pipe.
  exec {fd}< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
  xvfb_pid=$!
  read -r -t 30 -u "$fd" display || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$display"
  export QUORVEL_VIRTUAL_DISPLAY=1
fi

rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
wineserver -p
timeout 180 wineboot -i >/dev/null 2>&1
# Caption buttons draw their glyphs with Marlett, which this Wine does not find by itself.
cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
# Wine's virtual desktop draws captions and close boxes without a window manager.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
# A crash ends the crashing program instead of waiting in a dialog for a click.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
# A fresh server, kept for the whole session, starts the desktop with those settings.
wineserver -k
wineserver -p
# Wine's background services start with the first program; started here, they hold no pipe of
# the command's (a test runner would otherwise wait for them to close its output).
wine cmd.exe /c exit </dev/null >/dev/null 2>&1

"$@"
