#!/usr/bin/env bash
# Copyright (c) 2026 The Quorvel developers
# SPDX-License-Identifier: MIT
# Times each sample renderer against its minimal program and prints the table, also written to
# renderer-bench.txt in the build folder. Runs inside a Wine session:
#   tools/wine-session.sh win32 tools/bench-renderers.sh [--rounds N] [--warmup N] [--stretch MS]
#                                                        [--api OpenGL|Direct3D9|Direct3D10]
# QUORVEL_OUTPUT_DIR names another build folder (default build/).
set -euo pipefail
: "${WINEARCH:?run this inside tools/wine-session.sh}"

root=$(cd "$(dirname "$0")/.." && pwd)
out=${QUORVEL_OUTPUT_DIR:-$root/build}
driver=$out/wintests/renderer_bench.exe

for file in "$driver" "$out"/bin/Quorvel_{OGL,D3D9,D3D10}.exe "$out"/wintests/minimal/minimal_{OGL,D3D9,D3D10}.exe; do
  [ -f "$file" ] || { echo "bench-renderers.sh: $file is missing; build the renderer_bench_programs target first" >&2; exit 1; }
done

wine "$driver" --output "$(winepath -w "$out/renderer-bench.txt" 2>/dev/null)" "$@"
