// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// Numbers as a report writes them, without the C library's formatting functions.
#pragma once

#include <windows.h>

#include <string>

namespace observe
{

// The value rounded to the given number of decimals (at most 3): "1.5", "0.250".
std::wstring DecimalText(double value, int decimals);

} // namespace observe
