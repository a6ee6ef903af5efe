#!/usr/bin/env bash
# Copyright (c) 2026 The Quorvel developers
# SPDX-License-Identifier: MIT
# Static checks of the launcher's and the sample renderers' code: no warning from either
# compiler, nothing from clang-tidy or cppcheck, and every source file formatted. Exits non-zero
# on any finding.
#   tools/static-checks.sh [WINDOWS_BUILD_FOLDER]   (default build/win, configured by make build)
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
win_build=${1:-build/win}
# One stream, so each finding stands under the heading of the check that made it.
exec 2>&1

mingw_cxx=i686-w64-mingw32-g++-posix
mingw_sysroot=/usr/i686-w64-mingw32

for tool in "$mingw_cxx" clang++ clang-tidy cppcheck clang-format; do
    if ! command -v "$tool" >/dev/null; then
        echo "static-checks: $tool is not installed (run make deps)" >&2
        exit 1
    fi
done

mapfile -t product < <(find launch ui renderers observe checker -type f -name '*.cpp' | sort)
mapfile -t formatted < <(find launch ui renderers observe checker tests tools -type f \( -name '*.cpp' -o -name '*.h' \) | sort)

# The same language, defines and code generation options as the Windows build; the defines come
# from its configuration.
if [ ! -f "$win_build/windows-defines.txt" ]; then
    echo "static-checks: no $win_build/windows-defines.txt (run make build)" >&2
    exit 1
fi
mapfile -t defines <"$win_build/windows-defines.txt"
# The checker's version comes from the build; any text stands in for it here.
defines+=('-DQUORVEL_VERSION=L"0"')
common=(-std=c++20 "${defines[@]}" -Ilaunch -Ires -Iui -Irenderers/common -Iobserve -Os
        -fno-exceptions -fno-rtti)
warnings=(-Wall -Wextra -Wpedantic -Werror)

# clang has no MinGW libstdc++ of its own: it gets the one the cross g++ uses, and the sysroot
# keeps the host's /usr/include out of the search path.
libstdcxx="$("$mingw_cxx" -print-file-name=include)/c++"
if [ ! -f "$libstdcxx/span" ]; then
    echo "static-checks: no C++20 libstdc++ headers at $libstdcxx" >&2
    exit 1
fi
clang_target=(--target=i686-w64-mingw32 "--sysroot=$mingw_sysroot" -nostdinc++
              -isystem "$libstdcxx" -isystem "$libstdcxx/i686-w64-mingw32"
              -isystem "$libstdcxx/backward")

failed=()
step()
{
    local name=$1
    shift
    echo "== $name"
    if ! "$@"; then
        failed+=("$name")
    fi
}

# Compiled to an object, not just parsed, so warnings found by the optimizer count too.
compile_all()
{
    local status=0 file
    for file in "${product[@]}"; do
        "$@" "${common[@]}" "${warnings[@]}" -c "$file" -o /dev/null || status=1
    done
    return "$status"
}

step "$mingw_cxx" compile_all "$mingw_cxx"
step "clang++ (i686-w64-mingw32)" compile_all clang++ "${clang_target[@]}"

# Checks and header filter come from .clang-tidy. One process per file, in parallel, each
# printed whole; the "N warnings generated" lines only count suppressed system-header warnings.
run_clang_tidy()
{
    local out status=0 i
    local pids=()
    out=$(mktemp -d)
    for i in "${!product[@]}"; do
        clang-tidy --quiet "${product[i]}" -- "${clang_target[@]}" "${common[@]}" >"$out/$i" 2>&1 &
        pids+=("$!")
    done
    for i in "${!pids[@]}"; do
        wait "${pids[i]}" || status=1
        grep -v '^[0-9]* warnings\? generated\.$' "$out/$i" || true
    done
    rm -rf "$out"
    return "$status"
}
step clang-tidy run_clang_tidy

# No system headers are given: cppcheck works from its std and windows descriptions instead, so
# missingIncludeSystem is expected for every <...> include.
step cppcheck cppcheck --quiet --error-exitcode=1 --inline-suppr \
    --enable=warning,style,performance,portability \
    --language=c++ --std=c++20 --platform=win32W --library=windows \
    -D_WIN32 "${defines[@]}" \
    -I launch -I res -I ui -I renderers/common -I observe \
    --suppress=missingIncludeSystem \
    launch ui renderers observe checker

# What ships never reaches into the tests or the tools: every quoted include of launch/, ui/,
# res/, renderers/, observe/ and checker/ names a header of those folders (or one the build configures from a
# template there), by its name alone.
shipped_includes_only_their_own()
{
    local own file name found=0
    own=$(find launch ui res renderers observe checker -type f \( -name '*.h' -o -name '*.h.in' \) -printf '%f\n' |
        sed 's/\.in$//')
    while IFS=: read -r file _ name; do
        name=${name#*\"}
        name=${name%\"*}
        if [[ $name == */* ]] || ! grep -qxF "$name" <<<"$own"; then
            echo "$file includes \"$name\", which is not a header of what ships"
            found=1
        fi
    done < <(grep -rnoE '^ *# *include *"[^"]*"' launch ui res renderers observe checker)
    return "$found"
}
step "shipped code includes only shipped headers" shipped_includes_only_their_own

step clang-format clang-format --dry-run --Werror "${formatted[@]}"

# Every source file may be copied on its own, so each names its copyright holder and licence in
# its first lines (after a script's #! line or a batch file's @echo off).
every_source_names_its_licence()
{
    local file found=0
    while IFS= read -r file; do
        if ! head -n 4 "$file" | grep -q 'SPDX-License-Identifier: MIT' ||
            ! head -n 4 "$file" | grep -q 'Copyright (c) 2026 The Quorvel developers'; then
            echo "$file: no copyright and SPDX-License-Identifier lines at its head"
            found=1
        fi
    done < <(git ls-files -- '*.cpp' '*.h' '*.h.in' '*.rc' '*.cmake' '*.py' '*.sh' '*.cmd' \
        'CMakeLists.txt' '*/CMakeLists.txt' Makefile .ci/run)
    return "$found"
}
step "every source file names its licence" every_source_names_its_licence

if [ ${#failed[@]} -ne 0 ]; then
    printf 'static-checks: findings from:' >&2
    printf ' [%s]' "${failed[@]}" >&2
    printf '\n' >&2
    exit 1
fi
echo "static-checks: clean"
