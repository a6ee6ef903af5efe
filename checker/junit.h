// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The results as JUnit XML for CI: one test suite per renderer, one test case per check, a
// failure with what was seen and the rule, a skip with its reason. Pure functions: no window, no
// platform call.
#pragma once

#include "results.h"

#include <span>
#include <string>

namespace checker
{

// The document, to be written as UTF-8 (its declaration says so).
std::wstring JUnitXml(std::span<const Result> results);

} // namespace checker
