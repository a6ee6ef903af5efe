// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The real launcher, copied with the stand-in renderers into folders of the test's making and
// started as its own process; the test finds its dialog and drives it with messages, as the
// dialog manager's own conformance tests do, and reads what the renderer was handed.
#include "launcher_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using test::LauncherTest;
using test::Renderers;

TEST_F(LauncherTest, OpensWithItsDefaults)
{
    ASSERT_NO_FATAL_FAILURE(StartInstalled());

    EXPECT_EQ(ListEntries(IDC_RENDER_API),
              (std::vector<std::wstring>{L"OpenGL", L"Direct3D 9", L"Direct3D 10"}));
    EXPECT_EQ(SendItem(IDC_RENDER_API, CB_GETCURSEL), 1);
    EXPECT_EQ(harness::TextOf(Item(IDC_RENDER_API)), L"Direct3D 9");

    EXPECT_EQ(ListEntries(IDC_RESOLUTION),
              (std::vector<std::wstring>{L"640x480", L"800x600", L"1024x768", L"1152x864",
                                         L"1280x800", L"1280x1024", L"1680x1020", L"1600x1200"}));
    EXPECT_EQ(SendItem(IDC_RESOLUTION, CB_GETCURSEL), 2);
    EXPECT_EQ(harness::TextOf(Item(IDC_RESOLUTION)), L"1024x768");

    EXPECT_EQ(IsDlgButtonChecked(dialog_, IDC_WINDOWED), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, IDC_VSYNC), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, IDC_REFERENCE_RASTERIZER), BST_UNCHECKED);

    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    ASSERT_TRUE(GetGUIThreadInfo(process_.dwThreadId, &gui));
    EXPECT_EQ(gui.hwndFocus, Item(IDC_RENDER_API));

    // Centred on the screen's work area, give or take the rounding of the halves.
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT frame{};
    GetWindowRect(dialog_, &frame);
    EXPECT_NEAR((frame.left + frame.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((frame.top + frame.bottom) / 2, (work.top + work.bottom) / 2, 1);

    EXPECT_EQ(GetWindowLongW(dialog_, GWL_STYLE) & (WS_CAPTION | WS_SYSMENU | WS_POPUP),
              WS_CAPTION | WS_SYSMENU | WS_POPUP);

    PostMessageW(Item(IDC_BTN_CANCEL), BM_CLICK, 0, 0);
    EXPECT_EQ(ExitStatus(), 0u);
}

struct ControlLayout
{
    int id;
    const wchar_t* className;
    const wchar_t* text;
    LONG style;
    RECT dialogUnits; // x, y, width, height
};

INT_PTR CALLBACK IgnoreMessages(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

// A dialog in this process with the launcher's font, to map dialog units the way the dialog
// manager did for the launcher's own template.
// units holds x, y, width and height; the result is a rectangle in pixels.
RECT MapDialogUnits(RECT units)
{
    struct alignas(4)
    {
        DLGTEMPLATE header;
        WORD menu, windowClass, caption, pointSize;
        wchar_t face[14];
    } reference{{WS_POPUP | DS_SETFONT, 0, 0, 0, 0, 10, 10}, 0, 0, 0, 8, L"MS Sans Serif"};
    HWND dialog =
        CreateDialogIndirectParamW(nullptr, &reference.header, nullptr, IgnoreMessages, 0);
    // Position and size are mapped each on its own, as the dialog manager maps a template item.
    RECT mapped = units;
    MapDialogRect(dialog, &mapped);
    DestroyWindow(dialog);
    return {mapped.left, mapped.top, mapped.left + mapped.right, mapped.top + mapped.bottom};
}

TEST_F(LauncherTest, LaysOutTheNineControlsInTabOrder)
{
    constexpr LONG Label = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
    constexpr LONG List = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;
    constexpr LONG Box = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
    constexpr LONG Push = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    const ControlLayout expected[] = {
        {-1, L"Static", L"Rendering API", Label, {4, 4, 68, 9}},
        {IDC_RENDER_API, L"ComboBox", L"Direct3D 9", List, {4, 16, 80, 80}},
        {-1, L"Static", L"Window resolution", Label, {4, 36, 68, 9}},
        {IDC_RESOLUTION, L"ComboBox", L"1024x768", List, {4, 48, 80, 80}},
        {IDC_WINDOWED, L"Button", L"Windowed mode", Box, {4, 64, 80, 12}},
        {IDC_VSYNC, L"Button", L"Vsync enabled", Box, {4, 76, 80, 12}},
        {IDC_REFERENCE_RASTERIZER, L"Button", L"Reference rasterizer", Box, {4, 88, 80, 12}},
        {IDC_BTN_LAUNCH, L"Button", L"&Launch", Push, {95, 8, 50, 14}},
        {IDC_BTN_CANCEL, L"Button", L"&Cancel", Push, {95, 24, 50, 14}},
    };
    ASSERT_NO_FATAL_FAILURE(StartInstalled());

    RECT client{};
    GetClientRect(dialog_, &client);
    const RECT size = MapDialogUnits({0, 0, 150, 104});
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);

    HWND child = GetWindow(dialog_, GW_CHILD);
    std::vector<HWND> tabStops;
    for (const ControlLayout& control : expected)
    {
        SCOPED_TRACE(control.text);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(static_cast<SHORT>(GetDlgCtrlID(child)), control.id);
        EXPECT_EQ(harness::ClassOf(child), control.className);
        EXPECT_EQ(harness::TextOf(child), control.text);
        // A combo box hands WS_VSCROLL on to its dropped-down list.
        const LONG styleShown = control.style == List ? List & ~WS_VSCROLL : control.style;
        EXPECT_EQ(GetWindowLongW(child, GWL_STYLE), styleShown);
        EXPECT_EQ(GetWindowLongW(child, GWL_EXSTYLE) & ~WS_EX_NOPARENTNOTIFY, 0);

        RECT actual{};
        GetWindowRect(child, &actual);
        MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&actual), 2);
        const RECT mapped = MapDialogUnits(control.dialogUnits);
        EXPECT_EQ(actual.left, mapped.left);
        EXPECT_EQ(actual.top, mapped.top);
        EXPECT_EQ(actual.right, mapped.right);
        // A closed drop-down list is as tall as its selection field; the height in the
        // template includes the dropped-down list.
        if (control.style != List)
        {
            EXPECT_EQ(actual.bottom, mapped.bottom);
        }
        if (control.style & WS_TABSTOP)
            tabStops.push_back(child);
        child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, nullptr) << "more than nine controls";

    // Tab walks the seven tab stops in template order and wraps around.
    for (std::size_t i = 0; i < tabStops.size(); ++i)
    {
        EXPECT_EQ(GetNextDlgTabItem(dialog_, tabStops[i], FALSE),
                  tabStops[(i + 1) % tabStops.size()])
            << "after tab stop " << i;
    }
}

struct LaunchCase
{
    const wchar_t* folderName;
    int api;
    int resolution;
    UINT windowed, vsync, reference;
    const wchar_t* renderer;
    const wchar_t* arguments;
};

TEST_F(LauncherTest, LaunchStartsTheChosenRendererAndEnds)
{
    const LaunchCase cases[] = {
        {L"defaults", -1, -1, BST_CHECKED, BST_UNCHECKED, BST_UNCHECKED, L"Quorvel_D3D9.exe",
         L"1024 768 0 0 0"},
        {L"open gl", 0, 6, BST_CHECKED, BST_UNCHECKED, BST_CHECKED, L"Quorvel_OGL.exe",
         L"1680 1020 0 0 1"},
        // Folder names with spaces, shell syntax and letters beyond ASCII, also beyond the Basic
        // Multilingual Plane, reach the renderer intact.
        {L"D\u00e9mo \u6f22\u5b57", 2, 5, BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED,
         L"Quorvel_D3D10.exe", L"1280 1024 1 1 0"},
        {L"spaces and & ; % ^ ( ) , punctuation", -1, -1, BST_CHECKED, BST_UNCHECKED, BST_UNCHECKED,
         L"Quorvel_D3D9.exe", L"1024 768 0 0 0"},
        {L"^& and ! look like shell syntax", 0, 0, BST_CHECKED, BST_CHECKED, BST_UNCHECKED,
         L"Quorvel_OGL.exe", L"640 480 0 1 0"},
        {L"\u00c5ngstr\u00f6m \u0416\u0443\u043a \u05e9\u05dc\u05d5\u05dd \u6f22\u5b57", -1, -1,
         BST_CHECKED, BST_UNCHECKED, BST_UNCHECKED, L"Quorvel_D3D9.exe", L"1024 768 0 0 0"},
        {L"beyond the plane \U0001F3AE \U00020000", 2, 7, BST_CHECKED, BST_UNCHECKED, BST_UNCHECKED,
         L"Quorvel_D3D10.exe", L"1600 1200 0 0 0"},
    };
    for (const LaunchCase& c : cases)
    {
        SCOPED_TRACE(c.folderName);
        EndRun();
        DeleteFileW(logPath_.c_str());

        const std::wstring folder = harness::MakeTempFolder(c.folderName);
        ASSERT_NO_FATAL_FAILURE(Install(folder, {Renderers[0], Renderers[1], Renderers[2]}));
        // Started from another folder, the renderer still runs in the launcher's.
        ASSERT_NO_FATAL_FAILURE(Start(folder, harness::MakeTempFolder(L"elsewhere")));
        ChooseAndLaunch(c.api, c.resolution, c.windowed, c.vsync, c.reference);
        ExpectOneStart(folder, c.renderer, c.arguments);
    }
}

struct CloseCase
{
    const char* name;
    UINT message;
    WPARAM wParam;
    bool onButton;
};

TEST_F(LauncherTest, CancelAndCloseEndWithoutStartingAnything)
{
    const CloseCase cases[] = {
        {"Cancel button", BM_CLICK, 0, true},
        {"Cancel command with a notification code", WM_COMMAND,
         MAKEWPARAM(IDC_BTN_CANCEL, BN_DOUBLECLICKED), false},
        {"WM_CLOSE", WM_CLOSE, 0, false},
        {"system menu Close", WM_SYSCOMMAND, SC_CLOSE, false},
    };
    for (const CloseCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EndRun();
        ASSERT_NO_FATAL_FAILURE(StartInstalled());
        PostMessageW(c.onButton ? Item(IDC_BTN_CANCEL) : dialog_, c.message, c.wParam, 0);
        EXPECT_EQ(ExitStatus(), 0u);
    }
    EXPECT_TRUE(Starts().empty());
}

TEST_F(LauncherTest, OkCancelAndUnknownCommandsLeaveTheDialogOpen)
{
    ASSERT_NO_FATAL_FAILURE(StartInstalled());
    SendItem(IDC_RESOLUTION, CB_SETCURSEL, 0);
    for (const WPARAM command : {WPARAM{IDOK}, WPARAM{IDCANCEL}, WPARAM{4242}})
    {
        PostMessageW(dialog_, WM_COMMAND, command, 0);
        Settle();
        EXPECT_TRUE(IsWindowVisible(dialog_)) << "command " << command;
    }
    // Escape and Enter, as the dialog manager turns them into IDCANCEL and IDOK.
    for (const WPARAM key : {WPARAM{VK_ESCAPE}, WPARAM{VK_RETURN}})
    {
        PostMessageW(Item(IDC_RENDER_API), WM_KEYDOWN, key, 0);
        PostMessageW(Item(IDC_RENDER_API), WM_KEYUP, key, 0);
        Settle();
        EXPECT_TRUE(IsWindowVisible(dialog_)) << "key " << key;
    }
    EXPECT_TRUE(Running());
    EXPECT_EQ(SendItem(IDC_RESOLUTION, CB_GETCURSEL), 0) << "the choices were kept";

    PostMessageW(Item(IDC_BTN_CANCEL), BM_CLICK, 0, 0);
    EXPECT_EQ(ExitStatus(), 0u);
    EXPECT_TRUE(Starts().empty());
}

TEST_F(LauncherTest, AMissingRendererIsReportedAndTheDialogStaysWithItsChoices)
{
    ASSERT_NO_FATAL_FAILURE(StartInstalled({L"Quorvel_OGL.exe", L"Quorvel_D3D10.exe"}));
    SendItem(IDC_RESOLUTION, CB_SETCURSEL, 7);
    CheckDlgButton(dialog_, IDC_VSYNC, BST_CHECKED);
    PostMessageW(Item(IDC_BTN_LAUNCH), BM_CLICK, 0, 0);

    const std::wstring text = DismissErrorBox();
    EXPECT_NE(text.find(launcherFolder_ + L"Quorvel_D3D9.exe"), std::wstring::npos) << text;

    EXPECT_TRUE(IsWindowVisible(dialog_));
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_BTN_LAUNCH))) << "Launch must stay usable";
    EXPECT_EQ(SendItem(IDC_RENDER_API, CB_GETCURSEL), 1);
    EXPECT_EQ(SendItem(IDC_RESOLUTION, CB_GETCURSEL), 7);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, IDC_VSYNC), BST_CHECKED);

    PostMessageW(Item(IDC_BTN_CANCEL), BM_CLICK, 0, 0);
    EXPECT_EQ(ExitStatus(), 0u);
    EXPECT_TRUE(Starts().empty());
}

} // namespace
