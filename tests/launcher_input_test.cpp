// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The real launcher driven with real input from the X server: xdotool moves the pointer, clicks
// and types as a user would, and the test watches the dialog react.
#include "launcher_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using test::LauncherTest;

void Xdotool(const std::wstring& arguments)
{
    ASSERT_TRUE(harness::RunUnix(L"xdotool", arguments)) << "cannot run xdotool";
}

POINT Centre(const RECT& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::wstring At(POINT point)
{
    return std::to_wstring(point.x) + L" " + std::to_wstring(point.y);
}

class LauncherInputTest : public LauncherTest
{
  protected:
    RECT ScreenRect(int id) const
    {
        RECT rect{};
        GetWindowRect(Item(id), &rect);
        return rect;
    }

    void Click(POINT point) const
    {
        Xdotool(L"mousemove " + At(point) + L" click 1");
    }

    void ClickItem(int id) const
    {
        Click(Centre(ScreenRect(id)));
    }

    HWND Focus() const
    {
        GUITHREADINFO gui{};
        gui.cbSize = sizeof gui;
        GetGUIThreadInfo(process_.dwThreadId, &gui);
        return gui.hwndFocus;
    }

    // The X server gives the keyboard to the window under the pointer.
    void PointAtDialog() const
    {
        ASSERT_TRUE(harness::PointAtFrame(dialog_)) << "the pointer did not reach the dialog";
    }

    bool Checked(int id) const
    {
        return IsDlgButtonChecked(dialog_, id) == BST_CHECKED;
    }
};

TEST_F(LauncherInputTest, MouseAndKeyboardChooseAndLaunch)
{
    ASSERT_NO_FATAL_FAILURE(StartInstalled());
    PointAtDialog();

    // Rendering API: open the list with a click, then click its third entry.
    const RECT api = ScreenRect(IDC_RENDER_API);
    ClickItem(IDC_RENDER_API);
    ASSERT_TRUE(harness::WaitFor([&] { return SendItem(IDC_RENDER_API, CB_GETDROPPEDSTATE) != 0; }))
        << "the list did not drop down";
    const LRESULT itemHeight = SendItem(IDC_RENDER_API, CB_GETITEMHEIGHT, 0);
    Click({Centre(api).x, static_cast<LONG>(api.bottom + itemHeight * 2 + itemHeight / 2 + 1)});
    ASSERT_TRUE(harness::WaitFor(
        [&]
        {
            return SendItem(IDC_RENDER_API, CB_GETDROPPEDSTATE) == 0 &&
                   SendItem(IDC_RENDER_API, CB_GETCURSEL) == 2;
        }))
        << "Direct3D 10 was not chosen";

    // Window resolution: Tab to the list, then three steps down from 1024x768.
    Xdotool(L"key Tab");
    ASSERT_TRUE(harness::WaitFor([&] { return Focus() == Item(IDC_RESOLUTION); }));
    Xdotool(L"key Down Down Down");
    ASSERT_TRUE(harness::WaitFor([&] { return SendItem(IDC_RESOLUTION, CB_GETCURSEL) == 5; }));

    // A click clears "Windowed mode"; Tab and Space check "Vsync enabled".
    ClickItem(IDC_WINDOWED);
    ASSERT_TRUE(harness::WaitFor([&] { return !Checked(IDC_WINDOWED); }));
    Xdotool(L"key Tab space");
    ASSERT_TRUE(harness::WaitFor([&] { return Checked(IDC_VSYNC); }));

    // Escape and Enter do nothing: the Space after them still reaches the open dialog.
    Xdotool(L"key Escape Return space");
    ASSERT_TRUE(harness::WaitFor([&] { return !Checked(IDC_VSYNC); }));
    EXPECT_TRUE(IsWindowVisible(dialog_));
    Xdotool(L"key space");
    ASSERT_TRUE(harness::WaitFor([&] { return Checked(IDC_VSYNC); }));

    ClickItem(IDC_BTN_LAUNCH);
    ExpectOneStart(launcherFolder_, L"Quorvel_D3D10.exe", L"1280 1024 1 1 0");
}

TEST_F(LauncherInputTest, CloseBoxAndAltF4EndWithoutStartingAnything)
{
    // The close box: the last caption button, at the frame's top right.
    ASSERT_NO_FATAL_FAILURE(StartInstalled());
    PointAtDialog();
    RECT frame{};
    GetWindowRect(dialog_, &frame);
    const int border = GetSystemMetrics(SM_CXFIXEDFRAME);
    const int button = GetSystemMetrics(SM_CXSIZE);
    Click({frame.right - border - button / 2 - 1,
           frame.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2});
    EXPECT_EQ(ExitStatus(), 0u);

    // Alt+F4, pressed with the focus on a check box: a focused combo box keeps it to itself.
    EndRun();
    ASSERT_NO_FATAL_FAILURE(StartInstalled());
    PointAtDialog();
    ClickItem(IDC_VSYNC);
    ASSERT_TRUE(harness::WaitFor([&] { return Focus() == Item(IDC_VSYNC); }));
    Xdotool(L"key alt+F4");
    EXPECT_EQ(ExitStatus(), 0u);

    EXPECT_TRUE(Starts().empty());
}

} // namespace
