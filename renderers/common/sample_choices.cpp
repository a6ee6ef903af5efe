// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The samples' choices, tested natively (tests/sample_choices_test.cpp).
#include "sample_choices.h"

namespace
{

// The DXGI results that mean "not now" (IDXGISwapChain::SetFullscreenState): 0x887A0022
// DXGI_ERROR_NOT_CURRENTLY_AVAILABLE, and 0x087A0008 DXGI_STATUS_MODE_CHANGE_IN_PROGRESS.
constexpr std::int32_t NotCurrentlyAvailable = static_cast<std::int32_t>(0x887A0022);
constexpr std::int32_t ModeChangeInProgress = 0x087A0008;

// A refresh rate in millihertz; 0 for a rate the list leaves unspecified.
std::uint64_t MilliHertz(const RefreshMode& mode)
{
    return mode.denominator == 0 ? 0 : 1000ULL * mode.numerator / mode.denominator;
}

std::uint64_t Distance(std::uint64_t a, std::uint64_t b)
{
    return a > b ? a - b : b - a;
}

} // namespace

std::optional<std::size_t> ChooseFullScreenMode(const std::vector<RefreshMode>& modes,
                                                ModeSize size, std::uint32_t desktopHz)
{
    const std::uint64_t desktop = 1000ULL * desktopHz;
    std::optional<std::size_t> nearest; // within one hertz of the desktop's rate
    std::optional<std::size_t> highest;
    for (std::size_t i = 0; i < modes.size(); ++i)
    {
        if (modes[i].width != size.width || modes[i].height != size.height)
            continue;
        const std::uint64_t rate = MilliHertz(modes[i]);
        if (!highest || rate > MilliHertz(modes[*highest]))
            highest = i;
        // The system rounds 59.94 Hz down to 59, and a monitor's 60 may be listed as 59.94.
        if (desktopHz > 1 && Distance(rate, desktop) < 1000 &&
            (!nearest || Distance(rate, desktop) < Distance(MilliHertz(modes[*nearest]), desktop)))
            nearest = i;
    }
    return nearest ? nearest : highest;
}

FullScreenResult ReadFullScreenResult(std::int32_t result)
{
    if (result == NotCurrentlyAvailable || result == ModeChangeInProgress)
        return FullScreenResult::WindowedForNow;
    return result >= 0 ? FullScreenResult::Taken : FullScreenResult::Failed;
}

bool WaitsOnForTheDisplay(std::uint32_t waitedMs)
{
    return waitedMs < BusyDisplayPatienceMs;
}

std::wstring_view DeviceMissingText(Device device)
{
    switch (device)
    {
    case Device::Direct3D9Reference:
        return L"The Direct3D 9 reference device is missing: this system has no d3dref9.dll. The "
               L"Windows SDK installs it (the reference device is for developers). Without it, "
               L"uncheck the reference rasterizer in the launcher.";
    case Device::Direct3D10Reference:
        return L"The Direct3D 10 reference device is missing: this system has no D3D10Ref.dll. "
               L"The Windows SDK installs it (the reference device is for developers). Without "
               L"it, uncheck the reference rasterizer in the launcher.";
    case Device::Direct3D9Hardware:
        return L"The display adapter cannot run Direct3D 9.";
    case Device::Direct3D10Hardware:
        break;
    }
    return L"The display adapter cannot run Direct3D 10.";
}

float TurnAt(CounterReading counter, std::int64_t turnMs)
{
    // In whole counts, so no precision is lost however long the system has run.
    const std::int64_t period = counter.frequency * turnMs / 1000;
    if (period <= 0 || counter.count < 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(counter.count % period) /
                              static_cast<double>(period));
}
