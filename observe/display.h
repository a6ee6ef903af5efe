// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The display's mode: the current one, the ones it has, and giving a mode back.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace observe
{

struct Mode
{
    DWORD width = 0;
    DWORD height = 0;
    DWORD bits = 0;
    DWORD frequency = 0;
};

bool SameSize(const Mode& a, const Mode& b);

// "1024 x 768".
std::wstring ModeText(const Mode& mode);

Mode CurrentMode();

// Every mode of the primary display, as EnumDisplaySettings lists it.
std::vector<Mode> ModesOfDisplay();

// True when the display lists a mode of that size in 32-bit colour.
bool HasMode(DWORD width, DWORD height);

// Sets the display back to the mode's size, colour depth and refresh rate when it has another;
// true when it is in that size and rate afterwards.
bool RestoreMode(const Mode& mode);

// Keeps the display on and the machine awake while the object lives (a long run would otherwise
// meet a screen saver, a display turned off or a locked session).
class StayAwake
{
  public:
    StayAwake();
    StayAwake(const StayAwake&) = delete;
    StayAwake& operator=(const StayAwake&) = delete;
    StayAwake(StayAwake&&) = delete;
    StayAwake& operator=(StayAwake&&) = delete;
    ~StayAwake();
};

} // namespace observe
