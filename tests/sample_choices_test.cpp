// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The samples' choices from what the system reports: the full-screen mode of a list, what a full
// screen refused at the start leads to, the wait for a busy display, the box for a missing
// device, the triangle's turn.
#include "sample_choices.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

struct ModeCase
{
    const char* what;
    std::vector<RefreshMode> modes;
    std::uint32_t desktopHz;
    std::optional<std::size_t> taken; // for 1024 x 768
};

TEST(ChooseFullScreenMode, TakesTheDesktopsRateAtThatSizeElseTheHighest)
{
    const ModeCase cases[] = {
        {"the desktop's rate, not the first listed",
         {{1024, 768, 24, 1}, {1024, 768, 60, 1}, {1024, 768, 75, 1}},
         60,
         1},
        {"no mode at the desktop's rate: the highest",
         {{1024, 768, 24, 1}, {1024, 768, 75, 1}, {1024, 768, 60, 1}},
         144,
         1},
        {"59.94 Hz where the system says 59",
         {{1024, 768, 50, 1}, {1024, 768, 60000, 1001}, {1024, 768, 75, 1}},
         59,
         1},
        {"the nearer of 59.94 and 60 to a desktop of 60",
         {{1024, 768, 60000, 1001}, {1024, 768, 60, 1}},
         60,
         1},
        {"other sizes' rates do not count",
         {{800, 600, 60, 1}, {1024, 768, 75, 1}, {1280, 1024, 60, 1}, {1024, 768, 70, 1}},
         60,
         1},
        {"the system's default rate (0 or 1 Hz): the highest",
         {{1024, 768, 60, 1}, {1024, 768, 85, 1}},
         1,
         1},
        {"a rate left unspecified (0/0) is the lowest",
         {{1024, 768, 0, 0}, {1024, 768, 60, 1}},
         75,
         1},
        {"a scaled and a centred entry of one rate: the first listed",
         {{1024, 768, 60, 1}, {1024, 768, 60, 1}},
         60,
         0},
        {"no mode of that size", {{800, 600, 60, 1}, {1024, 600, 60, 1}}, 60, std::nullopt},
        {"an empty list", {}, 60, std::nullopt},
    };
    for (const ModeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChooseFullScreenMode(c.modes, {1024, 768}, c.desktopHz), c.taken);
    }
}

struct FullScreenCase
{
    std::uint32_t result;
    FullScreenResult read;
};

TEST(ReadFullScreenResult, NotNowGoesOnWindowedAndOnlyOtherFailuresEndInTheBox)
{
    const FullScreenCase cases[] = {
        {0x00000000, FullScreenResult::Taken},          // S_OK
        {0x887A0022, FullScreenResult::WindowedForNow}, // DXGI_ERROR_NOT_CURRENTLY_AVAILABLE
        {0x087A0008, FullScreenResult::WindowedForNow}, // DXGI_STATUS_MODE_CHANGE_IN_PROGRESS
        {0x887A0001, FullScreenResult::Failed},         // DXGI_ERROR_INVALID_CALL
        {0x8007000E, FullScreenResult::Failed},         // E_OUTOFMEMORY
        {0x80004005, FullScreenResult::Failed},         // E_FAIL
    };
    for (const FullScreenCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.result);
        EXPECT_EQ(ReadFullScreenResult(static_cast<std::int32_t>(c.result)), c.read);
    }
}

TEST(WaitsOnForTheDisplay, UntilTheNamedBoundAndNoLonger)
{
    EXPECT_GE(BusyDisplayPatienceMs, 2000u) << "a busy display is waited for some seconds";
    EXPECT_TRUE(WaitsOnForTheDisplay(0));
    EXPECT_TRUE(WaitsOnForTheDisplay(BusyDisplayPatienceMs - 1));
    EXPECT_FALSE(WaitsOnForTheDisplay(BusyDisplayPatienceMs));
    EXPECT_FALSE(WaitsOnForTheDisplay(0xFFFFFFFFu));
}

struct DeviceCase
{
    Device device;
    const wchar_t* file; // named in the text; none for a hardware device
};

TEST(DeviceMissingText, AReferenceDeviceIsNamedByItsFileAndTheWindowsSdk)
{
    const DeviceCase cases[] = {
        {Device::Direct3D9Reference, L"d3dref9.dll"},
        {Device::Direct3D10Reference, L"D3D10Ref.dll"},
        {Device::Direct3D9Hardware, nullptr},
        {Device::Direct3D10Hardware, nullptr},
    };
    for (const DeviceCase& c : cases)
    {
        const std::wstring text(DeviceMissingText(c.device));
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.device));
        if (c.file == nullptr)
        {
            EXPECT_NE(text.find(L"The display adapter cannot run Direct3D"), std::wstring::npos);
            EXPECT_EQ(text.find(L"reference"), std::wstring::npos);
            continue;
        }
        EXPECT_NE(text.find(L"reference device is missing"), std::wstring::npos);
        EXPECT_NE(text.find(c.file), std::wstring::npos);
        EXPECT_NE(text.find(L"The Windows SDK installs it"), std::wstring::npos);
        EXPECT_EQ(text.find(L"DirectX SDK"), std::wstring::npos);
    }
    EXPECT_NE(DeviceMissingText(Device::Direct3D9Hardware).find(L"Direct3D 9."),
              std::wstring_view::npos);
    EXPECT_NE(DeviceMissingText(Device::Direct3D10Hardware).find(L"Direct3D 10."),
              std::wstring_view::npos);
}

TEST(TurnAt, FollowsTheCounterFinerThanAMillisecond)
{
    constexpr std::int64_t TenMegahertz = 10000000;
    constexpr std::int64_t TurnMs = 4000;
    EXPECT_FLOAT_EQ(TurnAt({0, TenMegahertz}, TurnMs), 0.0f);
    EXPECT_FLOAT_EQ(TurnAt({TenMegahertz, TenMegahertz}, TurnMs), 0.25f);
    EXPECT_FLOAT_EQ(TurnAt({5 * TenMegahertz, TenMegahertz}, TurnMs), 0.25f) << "past one turn";
    // Two frames of a 1000 Hz display, 1 ms apart, and two counts 0.1 ms apart, turn apart.
    EXPECT_LT(TurnAt({TenMegahertz, TenMegahertz}, TurnMs),
              TurnAt({TenMegahertz + TenMegahertz / 1000, TenMegahertz}, TurnMs));
    EXPECT_LT(TurnAt({TenMegahertz, TenMegahertz}, TurnMs),
              TurnAt({TenMegahertz + TenMegahertz / 10000, TenMegahertz}, TurnMs));
    // After 30 days of a 3 GHz counter the turn is still exact.
    constexpr std::int64_t ThreeGigahertz = 3000000000;
    const std::int64_t month = ThreeGigahertz * 3600 * 24 * 30;
    EXPECT_FLOAT_EQ(TurnAt({month + ThreeGigahertz * 2, ThreeGigahertz}, TurnMs), 0.5f);
    EXPECT_FLOAT_EQ(TurnAt({12345, 0}, TurnMs), 0.0f) << "a counter of no frequency";
    for (const std::int64_t count : {std::int64_t{1}, month + 1, month * 3 + 7})
    {
        const float turn = TurnAt({count, ThreeGigahertz}, TurnMs);
        EXPECT_GE(turn, 0.0f);
        EXPECT_LT(turn, 1.0f);
    }
}

} // namespace
