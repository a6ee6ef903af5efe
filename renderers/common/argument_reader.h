// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The renderers' side of the launch contract: reads the argument string the launcher writes.
// Pure functions: no window, no platform call.
#pragma once

#include "renderer_contract.h"

#include <optional>
#include <string>
#include <string_view>

struct ArgumentReading
{
    std::optional<RendererArguments> arguments; // set when the string was accepted
    std::wstring refusal;                       // otherwise, why and what was expected
};

// Accepts exactly five decimal integers separated by single spaces, nothing before or after,
// written as the launcher writes them (no sign but a minus, no leading zero); width and height in
// 1..16384, the three flags 0 or 1. Anything else is refused with a message naming the fault,
// the expected form and the text received.
ArgumentReading ReadRendererArguments(std::wstring_view text);

// What follows the program's name on a command line, skipped as Windows skips argv[0]: a quoted
// name up to its closing quote, or else up to the first space or tab, then spaces and tabs.
std::wstring_view ArgumentsAfterProgramName(std::wstring_view commandLine);
