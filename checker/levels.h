// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The levels of strictness, and the checks a level and a name filter choose. Pure functions: no
// window, no platform call.
#pragma once

#include "checks.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace checker
{

inline constexpr int LowestLevel = 1;
inline constexpr int HighestLevel = 10;
inline constexpr int DefaultLevel = 5;

// A level is a decimal number from LowestLevel to HighestLevel, nothing else.
std::optional<int> ReadLevel(std::wstring_view text);

struct ChecksChoice
{
    std::vector<const Check*> checks; // in the table's order; not empty when chosen
    std::wstring problem;             // otherwise, why none was chosen
};

// The checks of the table whose level is at most the given one and whose name holds the text
// (every name holds the empty text).
ChecksChoice ChooseChecks(std::span<const Check> table, int level, std::wstring_view only);

} // namespace checker
