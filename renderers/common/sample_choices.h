// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The samples' choices from what the system reports: which display mode is taken, what a full
// screen refused at the start leads to, how long a busy display is waited for, what the box says
// of a missing device, where the triangle stands. Pure functions: no window, no platform call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// A display mode as DXGI lists it: its size and its refresh rate as a fraction.
struct RefreshMode
{
    std::int32_t width;
    std::int32_t height;
    std::uint32_t numerator;
    std::uint32_t denominator;
};

struct ModeSize
{
    std::int32_t width;
    std::int32_t height;
};

// The mode of the list taken for the size: of those of that size, the one whose refresh
// rate is the desktop's (desktopHz, as the system rounds it; within one hertz, the nearest), else
// the one of the highest rate; the first listed among equals. None when the list has no mode of
// that size.
std::optional<std::size_t> ChooseFullScreenMode(const std::vector<RefreshMode>& modes,
                                                ModeSize size, std::uint32_t desktopHz);

// What a request for full screen returned, as the renderer reads it.
enum class FullScreenResult
{
    Taken,          // the swap chain is full screen
    WindowedForNow, // not now (no focus, another program's full screen, a remote session): go on
                    // windowed and ask again once the window has the focus
    Failed,         // anything else: the error box
};
FullScreenResult ReadFullScreenResult(std::int32_t result);

// How long a renderer waits for a display adapter that says it is busy (a lost device at
// creation, as while another program holds full screen) before the box, and whether it waits on
// after waitedMs.
inline constexpr std::uint32_t BusyDisplayPatienceMs = 10000;
bool WaitsOnForTheDisplay(std::uint32_t waitedMs);

// The devices a sample may be asked for.
enum class Device
{
    Direct3D9Hardware,
    Direct3D9Reference,
    Direct3D10Hardware,
    Direct3D10Reference,
};
// What the box says below the failed call when that device cannot be made: a reference device is
// missing, named by its file, with what installs it.
std::wstring_view DeviceMissingText(Device device);

// A performance counter's count, and its frequency in counts a second.
struct CounterReading
{
    std::int64_t count;
    std::int64_t frequency;
};

// How far the triangle has turned, from 0 up to 1, at that reading; one turn takes turnMs
// milliseconds.
float TurnAt(CounterReading counter, std::int64_t turnMs);
