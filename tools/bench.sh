#!/usr/bin/env bash
# Copyright (c) 2026 The Quorvel developers
# SPDX-License-Identifier: MIT
# Times the launcher against its two baselines and prints the table, also written to bench.txt in
# the build folder. Runs inside a Wine session:
#   tools/wine-session.sh win32 tools/bench.sh [--runs N] [--warmup N] [--poll MS]
# QUORVEL_OUTPUT_DIR names another build folder (default build/).
set -euo pipefail
: "${WINEARCH:?run this inside tools/wine-session.sh}"

root=$(cd "$(dirname "$0")/.." && pwd)
out=${QUORVEL_OUTPUT_DIR:-$root/build}
driver=$out/wintests/bench_driver.exe
launcher=$out/wintests/standin/Quorvel_Launcher.exe
bare=$out/wintests/standin/bare_dialog.exe
template=$out/wintests/standin/template_dialog.exe

for file in "$driver" "$launcher" "$bare" "$template" "$out/wintests/standin/Quorvel_D3D9.exe"; do
  [ -f "$file" ] || { echo "bench.sh: $file is missing; build first" >&2; exit 1; }
done

winpath() { winepath -w "$1" 2>/dev/null; }
wine "$driver" --launcher "$(winpath "$launcher")" --bare "$(winpath "$bare")" \
  --template "$(winpath "$template")" \
  --output "$(winpath "$out/bench.txt")" "$@"
