#!/usr/bin/env bash
# Copyright (c) 2026 The Quorvel developers
# SPDX-License-Identifier: MIT
# `make run` on a machine without a display, as on a server or in CI: it must end with 0 and
# leave the dialog's picture, the same pixels as the README's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
shot=build/launcher.png
rm -f "$shot"
env -u DISPLAY make --no-print-directory run
[ -f "$shot" ] || {
  echo "check-headless-run: make run left no $shot" >&2
  exit 1
}
if ! differing=$(compare -metric AE "$shot" docs/launcher.png /dev/null 2>&1); then
  echo "check-headless-run: $shot differs from docs/launcher.png in ${differing} pixels" >&2
  exit 1
fi
echo "check-headless-run: make run without a display saved the dialog's picture, $shot"
