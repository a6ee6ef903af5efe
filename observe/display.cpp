// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
#include "display.h"

#include <algorithm>

namespace observe
{

bool SameSize(const Mode& a, const Mode& b)
{
    return a.width == b.width && a.height == b.height;
}

std::wstring ModeText(const Mode& mode)
{
    return std::to_wstring(mode.width) + L" x " + std::to_wstring(mode.height);
}

namespace
{

Mode ModeOf(const DEVMODEW& mode)
{
    return {mode.dmPelsWidth, mode.dmPelsHeight, mode.dmBitsPerPel, mode.dmDisplayFrequency};
}

} // namespace

Mode CurrentMode()
{
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    if (!EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode))
        return {};
    return ModeOf(mode);
}

std::vector<Mode> ModesOfDisplay()
{
    std::vector<Mode> modes;
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    for (DWORD i = 0; EnumDisplaySettingsW(nullptr, i, &mode); ++i)
        modes.push_back(ModeOf(mode));
    return modes;
}

bool HasMode(DWORD width, DWORD height)
{
    const std::vector<Mode> modes = ModesOfDisplay();
    return std::any_of(modes.begin(), modes.end(),
                       [&](const Mode& mode)
                       { return mode.width == width && mode.height == height && mode.bits == 32; });
}

namespace
{

// The DEVMODEW page: a dmDisplayFrequency of 0 or 1 stands for the hardware's default rate, which
// no mode change can ask for by number.
bool HasRate(const Mode& mode)
{
    return mode.frequency > 1;
}

bool SameSizeAndRate(const Mode& now, const Mode& wanted)
{
    return SameSize(now, wanted) && (!HasRate(wanted) || now.frequency == wanted.frequency);
}

} // namespace

bool RestoreMode(const Mode& mode)
{
    if (SameSizeAndRate(CurrentMode(), mode))
        return true;
    DEVMODEW wanted{};
    wanted.dmSize = sizeof wanted;
    wanted.dmPelsWidth = mode.width;
    wanted.dmPelsHeight = mode.height;
    wanted.dmBitsPerPel = mode.bits;
    wanted.dmDisplayFrequency = mode.frequency;
    wanted.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | (mode.bits ? DM_BITSPERPEL : 0) |
                      (HasRate(mode) ? DM_DISPLAYFREQUENCY : 0);
    ChangeDisplaySettingsW(&wanted, 0);
    return SameSizeAndRate(CurrentMode(), mode);
}

// The SetThreadExecutionState page: ES_CONTINUOUS keeps the state until the next call, which
// clears it with ES_CONTINUOUS alone.
StayAwake::StayAwake()
{
    SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED);
}

StayAwake::~StayAwake()
{
    SetThreadExecutionState(ES_CONTINUOUS);
}

} // namespace observe
