// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// What a run found: one result per check and renderer, the line each gets as it ends, and the
// closing count. Pure functions: no window, no platform call.
#pragma once

#include "checks.h"

#include <cstdint>
#include <span>
#include <string>

namespace checker
{

struct Result
{
    std::wstring renderer; // file name
    const Check* check;
    Finding finding;
    std::uint64_t milliseconds;
};

// "PASS", "FAIL", "SKIP".
const wchar_t* VerdictName(Verdict verdict);

// "[k/N] PASS name: reason"; a failure's line gives the rule too.
std::wstring ResultLine(int number, int count, const Result& result);

struct Tally
{
    int passed = 0;
    int failed = 0;
    int skipped = 0;
};

Tally TallyOf(std::span<const Result> results);

// "N passed, M failed, K skipped".
std::wstring TallyLine(const Tally& tally);

} // namespace checker
