#!/usr/bin/env bash
# Builds the launcher and the release zip twice from the same sources, copied into two different
# folders, and fails unless both launchers and both zips are byte-identical: no time stamp, no
# build path and no order of a folder's listing may end up inside.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work="$root/build/reproducible"
rm -rf "$work"

build() {
  local src="$1"
  mkdir -p "$src"
  (cd "$root" && git ls-files -z --cached --others --exclude-standard | xargs -0 tar -cf - ) |
    tar -xf - -C "$src"
  cmake -S "$src" -B "$src/build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
        -DQUORVEL_OUTPUT_DIR="$src/build" >/dev/null
  cmake --build "$src/build" --target dist -j "$(nproc)" >/dev/null
}

build "$work/a"
build "$work/second copy/elsewhere"
a="$work/a/build/bin/Quorvel_Launcher.exe"
b="$work/second copy/elsewhere/build/bin/Quorvel_Launcher.exe"
if cmp -s "$a" "$b"; then
  echo "reproducible: two builds in different folders are identical ($(stat -c %s "$a") bytes)"
else
  echo "reproducible: the two builds differ:" >&2
  cmp -l "$a" "$b" | head -n 10 >&2
  exit 1
fi

zip=dist/$(cd "$work/a/build/dist" && ls -- *.zip)
a="$work/a/build/$zip"
b="$work/second copy/elsewhere/build/$zip"
if cmp -s "$a" "$b"; then
  echo "reproducible: the two builds' $zip are identical ($(stat -c %s "$a") bytes)"
else
  echo "reproducible: the two builds' $zip differ; so do these of its files:" >&2
  for file in "$work/a/build/dist-stage/"*; do
    cmp -s "$file" "$work/second copy/elsewhere/build/dist-stage/${file##*/}" || echo "  ${file##*/}" >&2
  done
  exit 1
fi
