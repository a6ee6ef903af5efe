#!/usr/bin/env bash
# Copyright (c) 2026 The Quorvel developers
# SPDX-License-Identifier: MIT
# Runs a command in a Wine prefix of its own, on a virtual X display of its own unless
# --use-display is given and DISPLAY is set. The prefix is copied from a template made once per
# architecture (build/wine/template-ARCH) and removed at the end, when everything started in the
# session is stopped too. Sessions may run at the same time, in one checkout or several.
#   tools/wine-session.sh win32|win64 [--screen WIDTHxHEIGHT] [--use-display] COMMAND...
# win32 is 32-bit Windows; win64 is 64-bit Windows, where the 32-bit programs run under WoW64.
# --screen sizes the virtual display and its desktop (2048x1536 unless given): 1366x768 is what
# many laptops have.
# The architecture is always named: with wine64 installed, a prefix made without it is 64-bit.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
arch=${1:-}
case "$arch" in
  win32 | win64) shift ;;
  *)
    echo "usage: $0 win32|win64 [--screen WIDTHxHEIGHT] [--use-display] COMMAND..." >&2
    exit 2
    ;;
esac
# By default the session's virtual display and the virtual desktop on it are larger than the
# largest renderer window of the launcher's list.
template_screen=2048x1536
virtual_screen=$template_screen
if [ "${1:-}" = "--screen" ]; then
  [[ "${2:-}" =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || {
    echo "$0: --screen takes WIDTHxHEIGHT, such as 1366x768" >&2
    exit 2
  }
  virtual_screen=$2
  shift 2
fi
use_display=0
if [ "${1:-}" = "--use-display" ]; then
  use_display=1
  shift
fi

wine_dir="$root/build/wine"
template="$wine_dir/template-$arch"
# A session's prefix is named after the shell that owns it, so one left by a killed session is
# known by its owner being gone.
prefix="$wine_dir/session-$arch-$$"
mkdir -p "$wine_dir"

export WINEARCH=$arch
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Set before anything starts, so every process of the session carries it in its environment
# (tools/check-wine-sessions.sh finds them by it).
export WINEPREFIX="$prefix"

xvfb_pid=
cleanup() {
  # The server ends every Wine process of its prefix; -w waits until it is gone itself.
  local made
  for made in "$prefix" "$template.new-$$"; do
    if [ -d "$made" ]; then
      WINEPREFIX="$made" wineserver -k 2>/dev/null || true
      WINEPREFIX="$made" wineserver -w 2>/dev/null || true
      rm -rf "$made"
    fi
  done
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

if [ "$use_display" = 0 ] || [ -z "${DISPLAY:-}" ]; then
  # Xvfb picks a free display number and writes it to the pipe.
  exec {fd}< <(exec Xvfb -displayfd 1 -screen 0 "${virtual_screen}x24" -nolisten tcp 2>/dev/null)
  xvfb_pid=$!
  read -r -t 30 -u "$fd" display || {
    echo "Xvfb did not start" >&2
    exit 1
  }
  export DISPLAY=":$display"
  export QUORVEL_VIRTUAL_DISPLAY=1
else
  unset QUORVEL_VIRTUAL_DISPLAY
fi

# Ends the Wine server of a prefix whose session was killed, and removes the prefix.
remove_stale_session() {
  WINEPREFIX="$1" wineserver -k 2>/dev/null || true
  rm -rf "$1"
}

# Wine's own files in a prefix are copies of its installed DLLs and programs; the template keeps
# symbolic links to those instead, so a template costs little room and copies fast.
link_wine_files() {
  local dirs=() lib dir file name
  for lib in /usr/lib/wine /usr/lib/*/wine /usr/lib64/wine /usr/local/lib/wine \
    /opt/wine*/lib*/wine; do
    for dir in "$lib"/*-windows; do
      [ -d "$dir" ] && dirs+=("$dir")
    done
  done
  while IFS= read -r -d '' file; do
    name=${file##*/}
    for dir in "${dirs[@]}"; do
      if [ -f "$dir/$name" ] && cmp -s "$file" "$dir/$name"; then
        ln -sf "$dir/$name" "$file"
        break
      fi
    done
  done < <(find "$1/drive_c" -type f -print0)
}

# A fresh prefix with what every session needs. Its settings are the registry's and the fonts'.
make_template() {
  local new="$template.new-$$"
  rm -rf "$new"
  mkdir -p "$new"
  (
    export WINEPREFIX="$new"
    wineserver -p
    timeout 180 wineboot -i >/dev/null 2>&1
    # Caption buttons draw their glyphs with Marlett, which this Wine does not find by itself.
    cp /usr/share/wine/fonts/marlett.ttf "$new/drive_c/windows/Fonts/"
    # Wine's virtual desktop draws captions and close boxes without a window manager.
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$template_screen" /f \
      >/dev/null 2>&1
    # A crash ends the crashing program instead of waiting in a dialog for a click.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
      >/dev/null 2>&1
    wineserver -k
    wineserver -w
  )
  link_wine_files "$new"
  # Wine never updates a copy in place: that would write through the links into its own files.
  # A new Wine makes a new template instead (see stamp).
  echo disable >"$new/.update-timestamp"
  echo "$stamp" >"$new/.quorvel-template"
  rm -rf "$template"
  mv "$new" "$template"
}

# The template is made again when Wine or this script changes.
stamp="$(wine --version) $(stat -c %Y /usr/share/wine/wine.inf 2>/dev/null) $(sha1sum <"$0")"
{
  flock 9
  for stale in "$wine_dir"/session-*-* "$wine_dir"/template-*.new-*; do
    [ -d "$stale" ] && [ ! -d "/proc/${stale##*-}" ] && remove_stale_session "$stale"
  done
  if [ "$(cat "$template/.quorvel-template" 2>/dev/null)" != "$stamp" ]; then
    echo "wine-session: making the $arch template prefix in $template (once)" >&2
    make_template
  fi
  cp -a "$template" "$prefix"
} 9>"$wine_dir/lock"

if [ -z "${QUORVEL_VIRTUAL_DISPLAY:-}" ]; then
  # On the user's display the window manager frames the windows and a mode change is the
  # screen's own, so Wine's virtual desktop stays off.
  sed -i '/^"Desktop"="Default"$/d' "$prefix/user.reg"
elif [ "$virtual_screen" != "$template_screen" ]; then
  sed -i "s/^\"Default\"=\"$template_screen\"\$/\"Default\"=\"$virtual_screen\"/" "$prefix/user.reg"
  grep -qx "\"Default\"=\"$virtual_screen\"" "$prefix/user.reg" || {
    echo "wine-session: the desktop size is not in the prefix's registry" >&2
    exit 1
  }
fi

# A server kept for the whole session.
wineserver -p
# Wine's background services start with the first program; started here, they hold no pipe of
# the command's (a test runner would otherwise wait for them to close its output).
wine cmd.exe /c exit </dev/null >/dev/null 2>&1

"$@"
