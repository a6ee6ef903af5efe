// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// Pixels on the screen, as GDI reads them: to see that a window's picture changes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace observe
{

// The screen's pixels in the rectangle, row by row (0x00RRGGBB); empty when they cannot be read.
std::vector<std::uint32_t> ScreenPixels(const RECT& area);

// A rectangle of at most 256 x 256 pixels at the centre of the area, where a picture's moving
// part most likely is, read fast enough to be taken often.
RECT CentreOf(const RECT& area);

} // namespace observe
