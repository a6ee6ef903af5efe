// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The three sample renderers under Wine with Mesa: each is started with five values and must
// open a window (or the display mode) of that size, draw, present at the asked interval on the
// asked device, and end with 0 on Escape; refused arguments and impossible modes end in an error
// box and a non-zero status. Then the whole road: the real launcher starts the real renderer.
#include "launcher_fixture.h"
#include "machine.h"
#include "picture.h"
#include "pixels.h"
#include "renderer_contract.h"
#include "renderer_window.h"
#include "sample_renderer.h"
#include "text.h"
#include "usage.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

namespace
{

using test::FramesGoOn;
using test::FramesPresented;
using test::HasRendererWindow;
using test::RendererWindowOf;

SIZE DisplayMode()
{
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode);
    return {static_cast<LONG>(mode.dmPelsWidth), static_cast<LONG>(mode.dmPelsHeight)};
}

// A size as the renderers' test report writes it: "1024x768".
std::wstring Dimensions(LONG width, LONG height)
{
    return std::to_wstring(width) + L"x" + std::to_wstring(height);
}

using Report = std::map<std::wstring, std::wstring>;

// The key=value pairs of one line of a renderer's test log.
Report ParseReport(const std::wstring& line)
{
    Report report;
    for (std::size_t start = 0; start < line.size();)
    {
        std::size_t end = line.find(L' ', start);
        if (end == std::wstring::npos)
            end = line.size();
        const std::wstring field = line.substr(start, end - start);
        const std::size_t equals = field.find(L'=');
        if (equals != std::wstring::npos)
            report[field.substr(0, equals)] = field.substr(equals + 1);
        start = end + 1;
    }
    return report;
}

// Every line a renderer wrote to its test log, in order.
std::vector<Report> Reports(const std::wstring& logPath)
{
    const std::wstring text = harness::ReadUtf8File(logPath);
    std::vector<Report> reports;
    for (std::size_t start = 0; start < text.size();)
    {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            break; // a line still being written
        reports.push_back(ParseReport(text.substr(start, end - start)));
        start = end + 1;
    }
    return reports;
}

// The last line a renderer wrote to its test log; empty when there is none.
Report LastReport(const std::wstring& logPath)
{
    const std::vector<Report> reports = Reports(logPath);
    return reports.empty() ? Report{} : reports.back();
}

// Whether the renderer reported a frame drawn.
bool ReportedAFrame(const std::wstring& logPath)
{
    const std::vector<Report> reports = Reports(logPath);
    return std::any_of(reports.begin(), reports.end(),
                       [](const Report& report)
                       {
                           const auto state = report.find(L"state");
                           return state != report.end() && state->second == L"drawing";
                       });
}

// The references each COM object had left as the renderer's Stop released it, by the name the
// log gives it ("deviceReferences"), from its state=stopped lines.
Report ReferencesLeft(const std::wstring& logPath)
{
    Report left;
    for (const Report& report : Reports(logPath))
    {
        const auto state = report.find(L"state");
        if (state == report.end() || state->second != L"stopped")
            continue;
        for (const auto& [name, count] : report)
        {
            if (name != L"state")
                left[name] = count;
        }
    }
    return left;
}

// The COM objects whose release a renderer reports; OpenGL has no such count.
std::vector<std::wstring> ReleasedObjects(const std::wstring& renderer)
{
    if (renderer == L"Quorvel_D3D9.exe")
        return {L"deviceReferences", L"direct3DReferences"};
    if (renderer == L"Quorvel_D3D10.exe")
        return {L"deviceReferences"};
    return {};
}

// Waits for a line of the given state (drawing or waiting) after the first `after` lines.
std::optional<Report> WaitForReport(const std::wstring& logPath, std::size_t after,
                                    const wchar_t* state)
{
    std::optional<Report> found;
    harness::WaitFor(
        [&]
        {
            const std::vector<Report> reports = Reports(logPath);
            for (std::size_t i = after; i < reports.size() && !found; ++i)
            {
                if (reports[i].count(L"state") != 0 && reports[i].at(L"state") == state)
                    found = reports[i];
            }
            return found.has_value();
        });
    return found;
}

// The renderer's name, as its window and its boxes are captioned.
std::wstring TitleOf(const std::wstring& renderer)
{
    if (renderer == L"Quorvel_OGL.exe")
        return L"Quorvel OpenGL renderer";
    if (renderer == L"Quorvel_D3D9.exe")
        return L"Quorvel Direct3D 9 renderer";
    return L"Quorvel Direct3D 10 renderer";
}

// A windowed renderer's caption and system menu are on the screen, so the user can move it.
void ExpectCaptionOnTheScreen(HWND window)
{
    RECT frame{};
    GetWindowRect(window, &frame);
    EXPECT_GE(frame.left, 0) << "the system menu is off the screen";
    EXPECT_GE(frame.top, 0) << "the caption is off the screen";
    EXPECT_LT(frame.left + GetSystemMetrics(SM_CXSIZE), GetSystemMetrics(SM_CXSCREEN));
}

// What a missing-mode box must advise: the launcher's sizes that this display has in 32-bit
// colour, in the launcher's order, or windowed mode alone.
std::wstring MissingModeAdvice()
{
    std::wstring sizes;
    for (const RendererSize& size : LauncherSizes)
    {
        DEVMODEW mode{};
        mode.dmSize = sizeof mode;
        bool has = false;
        for (DWORD i = 0; EnumDisplaySettingsW(nullptr, i, &mode) && !has; ++i)
            has = mode.dmBitsPerPel == 32 && static_cast<LONG>(mode.dmPelsWidth) == size.width &&
                  static_cast<LONG>(mode.dmPelsHeight) == size.height;
        if (has)
            sizes += Dimensions(size.width, size.height) + L", ";
    }
    return sizes.empty() ? L"choose windowed mode."
                         : L"In the launcher, choose one of: " + sizes + L"or windowed mode.";
}

// The renderer's exit status once it has ended, or 12345 when it does not end.
DWORD ExitStatusOf(HANDLE process)
{
    DWORD status = 12345;
    if (WaitForSingleObject(process, harness::PatienceMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(process, &status);
    return status;
}

enum class Ending
{
    Escape,
    CloseBox,
};

// Asks the window to end as a user would, with Escape or the close box, and returns the exit
// status.
DWORD EndBy(Ending ending, HWND window, HANDLE process)
{
    if (ending == Ending::Escape)
    {
        PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        PostMessageW(window, WM_KEYUP, VK_ESCAPE, 0xC0010001);
    }
    else
    {
        PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    return ExitStatusOf(process);
}

// The virtual desktop's size when the tests began, which every renderer must give back.
SIZE SessionDesktop()
{
    static const SIZE desktop = DisplayMode();
    return desktop;
}

class RendererTest : public test::LauncherTest
{
  protected:
    void TearDown() override
    {
        SetEnvironmentVariableW(L"QUORVEL_RENDERER_LOG", nullptr);
        SetEnvironmentVariableW(L"QUORVEL_RENDERER_STANDIN", nullptr);
        LauncherTest::TearDown();
    }

    // The results the next renderer started is to take its calls to have returned, as other
    // systems return them ("call=0xCODE*N;..."); none when empty.
    static void StandIn(const wchar_t* results)
    {
        SetEnvironmentVariableW(L"QUORVEL_RENDERER_STANDIN", *results != 0 ? results : nullptr);
    }

    // Starts a renderer from bin/ with the arguments, reporting to a fresh log.
    void StartRenderer(const wchar_t* renderer, const std::wstring& arguments)
    {
        EndRun();
        reportPath_ = harness::MakeTempFolder(L"renderer") + L"renderer.log";
        SetEnvironmentVariableW(L"QUORVEL_RENDERER_LOG", reportPath_.c_str());
        const std::wstring exe = harness::BinFolder() + renderer;
        ASSERT_TRUE(harness::StartProgram(exe, harness::BinFolder(), process_, arguments))
            << "cannot start " << exe.c_str() << " error " << GetLastError();
    }

    // Starts a renderer and waits for its first frame; window is its window.
    void StartAndSeeFirstFrame(const wchar_t* renderer, const std::wstring& arguments, HWND& window)
    {
        ASSERT_NO_FATAL_FAILURE(StartRenderer(renderer, arguments));
        ASSERT_TRUE(WaitForReport(reportPath_, 0, L"drawing")) << "no first frame";
        window = RendererWindowOf(process_.dwProcessId);
        ASSERT_NE(window, nullptr);
    }

    // The renderer's error box: waits for it, checks its caption, dismisses it, gives its text.
    // From the start until the box, no renderer window may be seen; for a box of a check made
    // before the window, none may even exist beside the box.
    std::wstring DismissRendererErrorBox(const wchar_t* renderer, bool beforeWindow = false)
    {
        HWND box = nullptr;
        bool windowSeen = false;
        harness::WaitFor(
            [&]
            {
                windowSeen = windowSeen || RendererWindowOf(process_.dwProcessId) != nullptr;
                const std::vector<HWND> boxes = harness::DialogsOfProcess(process_.dwProcessId);
                box = boxes.empty() ? nullptr : boxes.front();
                return box != nullptr || WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0;
            });
        if (box == nullptr)
        {
            ADD_FAILURE() << "no error box appeared";
            return {};
        }
        EXPECT_EQ(harness::TextOf(box), TitleOf(renderer));
        EXPECT_EQ(RendererWindowOf(process_.dwProcessId), nullptr)
            << "the renderer's window is shown beside its error box";
        if (beforeWindow)
        {
            EXPECT_FALSE(windowSeen) << "a renderer window was shown before its error box";
            EXPECT_FALSE(HasRendererWindow(process_.dwProcessId))
                << "the renderer made its window before a check that needs none";
        }
        const std::wstring text = harness::MessageBoxText(box);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return text;
    }

    std::wstring reportPath_;
};

struct RenderCase
{
    const wchar_t* renderer;
    int width, height, fullScreen, vsync, reference;
    const wchar_t* device; // as the renderer reports it
    Ending ending;
};

// Every size of the launcher's list at least once, each API windowed and full screen, each
// flag on and off, each API ended once by its close box.
constexpr RenderCase RenderCases[] = {
    {L"Quorvel_OGL.exe", 640, 480, 0, 0, 0, L"none", Ending::Escape},
    {L"Quorvel_OGL.exe", 1280, 1024, 1, 1, 1, L"none", Ending::Escape},
    {L"Quorvel_OGL.exe", 1600, 1200, 0, 1, 0, L"none", Ending::CloseBox},
    {L"Quorvel_D3D9.exe", 800, 600, 0, 1, 0, L"D3DDEVTYPE_HAL", Ending::Escape},
    {L"Quorvel_D3D9.exe", 1152, 864, 1, 0, 1, L"D3DDEVTYPE_REF", Ending::Escape},
    {L"Quorvel_D3D9.exe", 1680, 1020, 0, 0, 1, L"D3DDEVTYPE_REF", Ending::CloseBox},
    // Wider than the screen: the window keeps its size, its caption on the screen.
    {L"Quorvel_D3D9.exe", 4096, 64, 0, 0, 0, L"D3DDEVTYPE_HAL", Ending::Escape},
    {L"Quorvel_D3D10.exe", 1024, 768, 0, 0, 0, L"D3D10_DRIVER_TYPE_HARDWARE", Ending::CloseBox},
    {L"Quorvel_D3D10.exe", 1280, 800, 1, 1, 0, L"D3D10_DRIVER_TYPE_HARDWARE", Ending::Escape},
    {L"Quorvel_D3D10.exe", 1600, 1200, 1, 0, 0, L"D3D10_DRIVER_TYPE_HARDWARE", Ending::Escape},
};

TEST_F(RendererTest, DrawsAtTheAskedSizeIntervalAndDeviceAndEndsOnEscapeOrClose)
{
    const SIZE desktop = SessionDesktop();
    for (const RenderCase& c : RenderCases)
    {
        const std::wstring arguments = std::to_wstring(c.width) + L" " + std::to_wstring(c.height) +
                                       L" " + std::to_wstring(c.fullScreen) + L" " +
                                       std::to_wstring(c.vsync) + L" " +
                                       std::to_wstring(c.reference);
        SCOPED_TRACE(testing::Message() << c.renderer << " " << arguments);
        ASSERT_NO_FATAL_FAILURE(StartRenderer(c.renderer, arguments));
        // The first frame's report proves the window, the device and a drawing exist.
        ASSERT_TRUE(harness::WaitFor([&] { return !LastReport(reportPath_).empty(); }))
            << "no frame was reported; shown: "
            << (harness::DialogsOfProcess(process_.dwProcessId).empty()
                    ? std::wstring(L"nothing")
                    : harness::MessageBoxText(
                          harness::DialogsOfProcess(process_.dwProcessId).front()));
        std::map<std::wstring, std::wstring> report = LastReport(reportPath_);
        const HWND window = RendererWindowOf(process_.dwProcessId);
        ASSERT_NE(window, nullptr);

        RECT client{};
        GetClientRect(window, &client);
        EXPECT_EQ(Dimensions(client.right, client.bottom), Dimensions(c.width, c.height));
        EXPECT_EQ(report[L"client"], Dimensions(c.width, c.height));
        const SIZE mode = DisplayMode();
        if (c.fullScreen != 0)
        {
            EXPECT_EQ(Dimensions(mode.cx, mode.cy), Dimensions(c.width, c.height));
            RECT frame{};
            GetWindowRect(window, &frame);
            EXPECT_EQ(frame.left, 0);
            EXPECT_EQ(frame.top, 0);
        }
        else
        {
            EXPECT_EQ(Dimensions(mode.cx, mode.cy), Dimensions(desktop.cx, desktop.cy));
            ExpectCaptionOnTheScreen(window);
        }
        EXPECT_EQ(report[L"mode"], Dimensions(mode.cx, mode.cy));
        EXPECT_EQ(report[L"interval"], std::to_wstring(c.vsync));
        EXPECT_EQ(report[L"device"], c.device);
        // The triangle covers the centre; the bottom-right corner keeps the clear colour.
        EXPECT_EQ(report[L"corner"], Hex(ClearColour));
        EXPECT_NE(report[L"center"], Hex(ClearColour));
        EXPECT_NE(report[L"center"], L"unread");

        EXPECT_EQ(EndBy(c.ending, window, process_.hProcess), 0u);
        const SIZE after = DisplayMode();
        EXPECT_EQ(Dimensions(after.cx, after.cy), Dimensions(desktop.cx, desktop.cy))
            << "the display mode was not restored";
        // The releases at the end leave the Direct3D objects no reference: nothing made on them
        // was kept.
        const Report left = ReferencesLeft(reportPath_);
        const std::vector<std::wstring> released = ReleasedObjects(c.renderer);
        EXPECT_EQ(left.size(), released.size());
        for (const std::wstring& name : released)
        {
            EXPECT_EQ(left.count(name) != 0 ? left.at(name) : L"not reported", L"0") << name;
        }
    }
}

struct RefusalCase
{
    const wchar_t* renderer;
    const wchar_t* arguments;
    DWORD status;
    std::vector<const wchar_t*> shown; // parts of the error box's text
    bool beforeWindow = false;         // a check that needs no window, so none may exist
};

TEST_F(RendererTest, RefusedArgumentsAndMissingModesOrDevicesEndInAnErrorBox)
{
    const SIZE desktop = SessionDesktop();
    const RefusalCase cases[] = {
        {L"Quorvel_OGL.exe",
         L"1024 768 0 0",
         RefusedArgumentsStatus,
         {L"Missing values: 4 of five",
          L"Expected: width height fullScreen vsync "
          L"referenceRasterizer",
          L"Got: \"1024 768 0 0\""},
         true},
        {L"Quorvel_D3D9.exe",
         L"1024 768 0 2 0",
         RefusedArgumentsStatus,
         {L"vsync must be 0 or 1, got 2", L"Got: \"1024 768 0 2 0\""},
         true},
        {L"Quorvel_D3D10.exe",
         L"1024 x 768 0 0 0",
         RefusedArgumentsStatus,
         {L"height is not a decimal integer: \"x\"", L"Expected:"},
         true},
        {L"Quorvel_D3D10.exe", L"", RefusedArgumentsStatus, {L"No values", L"Got: nothing"}, true},
        // A missing mode is no failed call: the box says so in words and advises the launcher's
        // sizes that the display has (checked below), before any window exists.
        {L"Quorvel_OGL.exe",
         L"1680 1020 1 0 0",
         ApiFailedStatus,
         {L"The display has no 1680 x 1020 mode in 32-bit colour"},
         true},
        {L"Quorvel_D3D9.exe",
         L"1680 1020 1 0 0",
         ApiFailedStatus,
         {L"The display has no 1680 x 1020 mode in 32-bit colour"},
         true},
        {L"Quorvel_D3D10.exe",
         L"1680 1020 1 0 0",
         ApiFailedStatus,
         {L"The display has no 1680 x 1020 mode in 32-bit colour"},
         true},
        // Sizes that cannot be had name their limit and the size asked: the smallest window with
        // a caption, the API's largest frame, the address space. Never another size and never a
        // crash (16384 x 16384 once crashed inside the runtimes).
        {L"Quorvel_OGL.exe",
         L"1 1 0 0 0",
         ApiFailedStatus,
         {L"A window with a client area of 1 x 1 pixels cannot be made here",
          L"can have a client area from "}},
        {L"Quorvel_OGL.exe",
         L"16384 16384 0 0 0",
         ApiFailedStatus,
         {L"A frame of 16384 x 16384 pixels needs 2048 MiB for its two buffers",
          L"MiB of address space this process has in all"},
         true},
        {L"Quorvel_D3D9.exe",
         L"16384 16384 0 0 0",
         ApiFailedStatus,
         {L"A frame of 16384 x 16384 pixels needs 2048 MiB for its two buffers"},
         true},
        {L"Quorvel_D3D10.exe",
         L"16384 16384 0 0 0",
         ApiFailedStatus,
         {L"A frame of 16384 x 16384 pixels was asked, but this renderer's API renders at most "
          L"8192 x 8192 here (D3D10_REQ_TEXTURE2D_U_OR_V_DIMENSION)"},
         true},
        {L"Quorvel_D3D10.exe",
         L"16384 16384 1 0 0",
         ApiFailedStatus,
         {L"renders at most 8192 x 8192 here (D3D10_REQ_TEXTURE2D_U_OR_V_DIMENSION)"},
         true},
        // Wine has no Direct3D 10 reference device: named by its file and what installs it,
        // never replaced.
        {L"Quorvel_D3D10.exe",
         L"1024 768 0 0 1",
         ApiFailedStatus,
         {L"D3D10CreateDeviceAndSwapChain (D3D10_DRIVER_TYPE_REFERENCE) failed with 0x80004005 "
          L"(E_FAIL)",
          L"The Direct3D 10 reference device is missing: this system has no D3D10Ref.dll",
          L"The Windows SDK installs it"}},
    };
    const std::wstring advice = MissingModeAdvice();
    for (const RefusalCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.renderer << " \"" << c.arguments << "\"");
        ASSERT_NO_FATAL_FAILURE(StartRenderer(c.renderer, c.arguments));
        const std::wstring text = DismissRendererErrorBox(c.renderer, c.beforeWindow);
        for (const wchar_t* part : c.shown)
            EXPECT_NE(text.find(part), std::wstring::npos) << part << " not in: " << text;
        if (text.find(L"The display has no") != std::wstring::npos)
        {
            EXPECT_NE(text.find(advice), std::wstring::npos) << advice << " not in: " << text;
        }
        EXPECT_EQ(ExitStatusOf(process_.hProcess), c.status);
        EXPECT_FALSE(ReportedAFrame(reportPath_)) << "a frame was drawn";
        const SIZE after = DisplayMode();
        EXPECT_EQ(Dimensions(after.cx, after.cy), Dimensions(desktop.cx, desktop.cy));
    }
}

struct StandInCase
{
    const wchar_t* renderer;
    const wchar_t* arguments;
    const wchar_t* standIn;            // as QUORVEL_RENDERER_STANDIN holds it
    std::vector<const wchar_t*> shown; // parts of the error box's text; none: it draws
    bool beforeWindow = false;
};

// What other systems' APIs return, stood in through the test channel: a renderer draws where
// Microsoft's pages say it can, and otherwise its box names the call, the code and the cause.
TEST_F(RendererTest, OtherSystemsResultsLeadToDrawingOrToTheBoxThatNamesTheCause)
{
    const StandInCase cases[] = {
        // Microsoft's OpenGL 1.1 has no WGL_EXT_swap_control: needed for vsync on only.
        {L"Quorvel_OGL.exe",
         L"640 480 0 0 0",
         L"wglGetProcAddress (wglSwapIntervalEXT)=0x80004005*9",
         {}},
        {L"Quorvel_OGL.exe",
         L"640 480 0 1 0",
         L"wglGetProcAddress (wglSwapIntervalEXT)=0x80004005*9",
         {L"lacks WGL_EXT_swap_control, so vsync cannot be switched on", L"Uncheck vsync"}},
        // A texture OpenGL did not take (on OpenGL 1.1, a size other than a power of two) is
        // seen through glGetError and named.
        {L"Quorvel_OGL.exe",
         L"640 480 0 0 0",
         L"glGetError (settings panel)=0x0501*9",
         {L"glTexImage2D (settings panel, 512 x 64) failed: glGetError returned 0x00000501 "
          L"(GL_INVALID_VALUE)"}},
        // No d3dref9.dll: the first call for the reference device says so, before any window.
        {L"Quorvel_D3D9.exe",
         L"1024 768 0 0 1",
         L"IDirect3D9::GetDeviceCaps (D3DDEVTYPE_REF)=0x8876086A*9",
         {L"IDirect3D9::GetDeviceCaps (D3DDEVTYPE_REF) failed with 0x8876086A "
          L"(D3DERR_NOTAVAILABLE)",
          L"The Direct3D 9 reference device is missing: this system has no d3dref9.dll",
          L"The Windows SDK installs it"},
         true},
        {L"Quorvel_D3D9.exe",
         L"1024 768 0 0 1",
         L"IDirect3D9::CreateDevice (D3DDEVTYPE_REF)=0x8876086A*9",
         {L"IDirect3D9::CreateDevice (D3DDEVTYPE_REF) failed with 0x8876086A",
          L"this system has no d3dref9.dll", L"The Windows SDK installs it"}},
        // A display busy for a while at the device's creation is waited for ...
        {L"Quorvel_D3D9.exe",
         L"800 600 0 0 0",
         L"IDirect3D9::CreateDevice (D3DDEVTYPE_HAL)=0x88760868*5",
         {}},
        // ... one that stays busy ends in the box after the bound (10 seconds).
        {L"Quorvel_D3D9.exe",
         L"800 600 0 0 0",
         L"IDirect3D9::CreateDevice (D3DDEVTYPE_HAL)=0x88760868*100000",
         {L"IDirect3D9::CreateDevice (D3DDEVTYPE_HAL) failed with 0x88760868 (D3DERR_DEVICELOST)",
          L"The display adapter stayed busy (a lost device) for 10 seconds"}},
        // Full screen refused for another reason than "not now" ends in the box.
        {L"Quorvel_D3D10.exe",
         L"1024 768 1 0 0",
         L"IDXGISwapChain::SetFullscreenState (TRUE)=0x887A0001*9",
         {L"IDXGISwapChain::SetFullscreenState (TRUE) failed with 0x887A0001 "
          L"(DXGI_ERROR_INVALID_CALL)"}},
    };
    const SIZE desktop = SessionDesktop();
    for (const StandInCase& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.renderer << " \"" << c.arguments << "\" " << c.standIn);
        StandIn(c.standIn);
        ASSERT_NO_FATAL_FAILURE(StartRenderer(c.renderer, c.arguments));
        if (c.shown.empty())
        {
            ASSERT_TRUE(WaitForReport(reportPath_, 0, L"drawing"))
                << "no frame; shown: "
                << harness::MessageBoxText(
                       harness::DialogsOfProcess(process_.dwProcessId).empty()
                           ? nullptr
                           : harness::DialogsOfProcess(process_.dwProcessId).front());
            const HWND window = RendererWindowOf(process_.dwProcessId);
            ASSERT_NE(window, nullptr);
            // "640 480 0 0 0": a client area of 640x480.
            std::wstring asked(c.arguments);
            asked = asked.substr(0, asked.find(L' ', asked.find(L' ') + 1));
            asked[asked.find(L' ')] = L'x';
            EXPECT_EQ(LastReport(reportPath_)[L"client"], asked);
            EXPECT_TRUE(FramesGoOn(window));
            EXPECT_EQ(EndBy(Ending::Escape, window, process_.hProcess), 0u);
            continue;
        }
        const std::wstring text = DismissRendererErrorBox(c.renderer, c.beforeWindow);
        for (const wchar_t* part : c.shown)
            EXPECT_NE(text.find(part), std::wstring::npos) << part << " not in: " << text;
        EXPECT_EQ(ExitStatusOf(process_.hProcess), ApiFailedStatus);
        EXPECT_FALSE(ReportedAFrame(reportPath_)) << "a frame was drawn";
        // What was made before the box is released whole.
        for (const auto& [name, count] : ReferencesLeft(reportPath_))
        {
            EXPECT_EQ(count, L"0") << name;
        }
        const SIZE after = DisplayMode();
        EXPECT_EQ(Dimensions(after.cx, after.cy), Dimensions(desktop.cx, desktop.cy));
    }
}

// The settings panel's text is on the screen: its title's white pixels on the panel's dark ones.
void ExpectThePanelsTextOnTheScreen(HWND window)
{
    constexpr std::uint32_t PanelBackground = 0x101018; // renderers/common/settings_panel.cpp
    // The panel's first line, the title, left of and above the triangle.
    POINT topLeft{8, 8};
    ClientToScreen(window, &topLeft);
    const RECT title{topLeft.x, topLeft.y, topLeft.x + 100, topLeft.y + 30};
    std::size_t text = 0;
    std::size_t background = 0;
    EXPECT_TRUE(harness::WaitFor(
        [&]
        {
            const std::vector<std::uint32_t> pixels = observe::ScreenPixels(title);
            text = static_cast<std::size_t>(std::count(pixels.begin(), pixels.end(), 0xFFFFFFu));
            background =
                static_cast<std::size_t>(std::count(pixels.begin(), pixels.end(), PanelBackground));
            return text > 20 && background > 1000;
        }))
        << text << " white pixels of text, " << background << " of the panel's background";
}

TEST_F(RendererTest, TheSettingsPanelsTextIsOnTheScreen)
{
    for (const wchar_t* renderer : harness::Renderers)
    {
        SCOPED_TRACE(renderer);
        HWND window = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartAndSeeFirstFrame(renderer, L"640 480 0 0 0", window));
        ExpectThePanelsTextOnTheScreen(window);
        EXPECT_EQ(EndBy(Ending::Escape, window, process_.hProcess), 0u);
    }
}

// What OpenGL this process is given, from a context of its own: the version and the extensions.
std::string OpenGlOfThisProcess()
{
    const HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 16, 16, nullptr, nullptr,
                                        GetModuleHandleW(nullptr), nullptr);
    const HDC dc = GetDC(window);
    // Any format with OpenGL: the context only answers glGetString.
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    std::string said;
    const int index = ChoosePixelFormat(dc, &format);
    if (index != 0 && SetPixelFormat(dc, index, &format) != FALSE)
    {
        const HGLRC context = wglCreateContext(dc);
        if (context != nullptr && wglMakeCurrent(dc, context) != FALSE)
        {
            const auto text = [](GLenum name)
            {
                const GLubyte* value = glGetString(name);
                return value != nullptr ? std::string(reinterpret_cast<const char*>(value)) : "";
            };
            said = text(GL_VERSION) + " " + text(GL_EXTENSIONS);
            wglMakeCurrent(nullptr, nullptr);
        }
        if (context != nullptr)
            wglDeleteContext(context);
    }
    ReleaseDC(window, dc);
    DestroyWindow(window);
    return said;
}

// Run with Mesa told to be an OpenGL 1.1 without textures of any size, as Microsoft's own OpenGL
// is (a virtual machine, Remote Desktop, the basic display adapter), by its environment
// (tests/CMakeLists.txt: renderers_opengl11_test): a texture there must be a power of two in each
// direction, and the OpenGL sample's panel is still seen.
using OpenGl11Test = RendererTest;

TEST_F(OpenGl11Test, TheOpenGlSamplesPanelTextIsOnTheScreen)
{
    const std::string gl = OpenGlOfThisProcess();
    ASSERT_EQ(gl.rfind("1.1 ", 0), 0u) << "not run on an OpenGL 1.1: " << gl;
    ASSERT_EQ(gl.find("GL_ARB_texture_non_power_of_two"), std::string::npos) << gl;
    HWND window = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartAndSeeFirstFrame(L"Quorvel_OGL.exe", L"640 480 0 0 0", window));
    ExpectThePanelsTextOnTheScreen(window);
    EXPECT_EQ(EndBy(Ending::Escape, window, process_.hProcess), 0u);
}

// Comes back to a renderer as a click on its taskbar button does.
void ReturnTo(HWND window)
{
    if (IsIconic(window))
        PostMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    SetForegroundWindow(window);
}

// Full screen while the user works in another program: the renderer stops drawing and the
// desktop has its own mode back; on return the renderer takes its mode again and draws on.
TEST_F(RendererTest, FullScreenGivesTheDesktopBackOnFocusLossAndTakesItAgainOnReturn)
{
    const SIZE desktop = SessionDesktop();
    for (const wchar_t* renderer : harness::Renderers)
    {
        SCOPED_TRACE(renderer);
        HWND window = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartAndSeeFirstFrame(renderer, L"1024 768 1 0 0", window));

        {
            const observe::OtherProgram other;
            SetForegroundWindow(other.Window());
            const std::optional<Report> away = WaitForReport(reportPath_, 1, L"waiting");
            ASSERT_TRUE(away) << "the renderer went on drawing behind another program";
            EXPECT_TRUE(harness::WaitFor(
                [&]
                {
                    const SIZE mode = DisplayMode();
                    return mode.cx == desktop.cx && mode.cy == desktop.cy;
                }))
                << "the desktop did not get its mode back while the user was away";

            // Counted before the return: the renderer may report its first frame back at once.
            const std::size_t beforeReturn = Reports(reportPath_).size();
            ReturnTo(window);
            const std::optional<Report> back = WaitForReport(reportPath_, beforeReturn, L"drawing");
            ASSERT_TRUE(back) << "no frame was drawn after the return";
            EXPECT_EQ(back->at(L"mode"), L"1024x768") << harness::ReadUtf8File(reportPath_);
            EXPECT_EQ(back->at(L"client"), L"1024x768");
            EXPECT_TRUE(harness::WaitFor(
                [&] { return FramesPresented(window) > std::stoi(away->at(L"frames")); }))
                << "no frame was presented after the return";
        }
        EXPECT_EQ(Dimensions(DisplayMode().cx, DisplayMode().cy), L"1024x768");
        EXPECT_EQ(EndBy(Ending::Escape, window, process_.hProcess), 0u);
        const SIZE after = DisplayMode();
        EXPECT_EQ(Dimensions(after.cx, after.cy), Dimensions(desktop.cx, desktop.cy))
            << "the display mode was not restored";
    }
}

// Direct3D 10 has taken full screen in 1024 x 768, as its report after the taking says, and
// presents frames.
void ExpectDrawingInFullScreen(const Report& report, HWND window)
{
    EXPECT_EQ(report.at(L"dxgiFullScreen"), L"1");
    EXPECT_EQ(report.at(L"mode"), L"1024x768");
    EXPECT_TRUE(FramesGoOn(window));
}

// Full screen not available at the start (no focus, another program's full screen, a remote
// session): Direct3D 10 draws windowed at the asked size, and takes full screen on a focus return.
TEST_F(RendererTest, Direct3D10RefusedFullScreenAtTheStartDrawsWindowedAndTakesItOnReturn)
{
    const SIZE desktop = SessionDesktop();
    StandIn(L"IDXGISwapChain::SetFullscreenState (TRUE)=0x887A0022*1");
    HWND window = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartAndSeeFirstFrame(L"Quorvel_D3D10.exe", L"1024 768 1 0 0", window));
    const Report first = LastReport(reportPath_);
    EXPECT_EQ(first.at(L"dxgiFullScreen"), L"0");
    EXPECT_EQ(first.at(L"client"), L"1024x768");
    EXPECT_EQ(first.at(L"mode"), Dimensions(desktop.cx, desktop.cy));
    EXPECT_NE(first.at(L"center"), Hex(ClearColour));
    EXPECT_TRUE(FramesGoOn(window)) << "no frames while full screen waits";
    {
        const observe::OtherProgram other;
        SetForegroundWindow(other.Window());
        // Away, its window is minimised. A "waiting" report alone does not prove the renderer saw
        // the focus go: taking full screen on a later try reports one too.
        ASSERT_TRUE(harness::WaitFor([&] { return IsIconic(window) != FALSE; }))
            << "the window was not minimised while the user was away";
        ASSERT_TRUE(WaitForReport(reportPath_, 1, L"waiting"));
        // Counted before the return: the renderer may report its first frame back at once.
        const std::size_t beforeReturn = Reports(reportPath_).size();
        ReturnTo(window);
        const std::optional<Report> back = WaitForReport(reportPath_, beforeReturn, L"drawing");
        ASSERT_TRUE(back) << "no frame was drawn after the return";
        ExpectDrawingInFullScreen(*back, window);
    }
    EXPECT_EQ(EndBy(Ending::Escape, window, process_.hProcess), 0u);
    const SIZE after = DisplayMode();
    EXPECT_EQ(Dimensions(after.cx, after.cy), Dimensions(desktop.cx, desktop.cy));
}

// Full screen not available for a while though the window is in front (the display busy in a
// transition, another program's full screen ending): Direct3D 10 draws windowed meanwhile and
// asks again at its pace, and takes full screen once DXGI gives it, with no focus change.
TEST_F(RendererTest, Direct3D10RefusedFullScreenWhileInFrontTakesItOnALaterTry)
{
    const SIZE desktop = SessionDesktop();
    // The start and the two tries after it are refused.
    StandIn(L"IDXGISwapChain::SetFullscreenState (TRUE)=0x887A0022*3");
    HWND window = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartAndSeeFirstFrame(L"Quorvel_D3D10.exe", L"1024 768 1 0 0", window));
    EXPECT_EQ(LastReport(reportPath_).at(L"dxgiFullScreen"), L"0");
    EXPECT_EQ(GetForegroundWindow(), window);
    const std::optional<Report> taken = WaitForReport(reportPath_, 1, L"drawing");
    ASSERT_TRUE(taken) << "full screen was never taken: " << harness::ReadUtf8File(reportPath_);
    EXPECT_EQ(taken->at(L"client"), L"1024x768");
    ExpectDrawingInFullScreen(*taken, window);
    EXPECT_EQ(EndBy(Ending::Escape, window, process_.hProcess), 0u);
    EXPECT_EQ(Dimensions(DisplayMode().cx, DisplayMode().cy), Dimensions(desktop.cx, desktop.cy));
}

// Minimised, a renderer draws nothing and waits for messages; restored, it draws on.
TEST_F(RendererTest, MinimisedDrawsNothingAndRestoredDrawsOn)
{
    for (const wchar_t* renderer : harness::Renderers)
    {
        SCOPED_TRACE(renderer);
        HWND window = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartAndSeeFirstFrame(renderer, L"640 480 0 0 0", window));

        PostMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        const std::optional<Report> minimised = WaitForReport(reportPath_, 1, L"waiting");
        ASSERT_TRUE(minimised) << "the renderer went on drawing while minimised";
        // Two round trips through its message loop: a loop that drew between them would have
        // reported the frame.
        for (int i = 0; i < 2; ++i)
        {
            DWORD_PTR ignored = 0;
            ASSERT_NE(SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, harness::PatienceMs,
                                          &ignored),
                      0)
                << "the minimised renderer answers no message";
        }
        EXPECT_EQ(LastReport(reportPath_).at(L"state"), L"waiting")
            << "a frame was drawn while minimised";

        PostMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
        const std::optional<Report> restored = WaitForReport(reportPath_, 2, L"drawing");
        ASSERT_TRUE(restored) << "no frame was drawn after the restore";
        EXPECT_EQ(restored->at(L"frames"), minimised->at(L"frames"))
            << "frames were presented while minimised";
        EXPECT_EQ(restored->at(L"client"), L"640x480");
        EXPECT_EQ(EndBy(Ending::Escape, window, process_.hProcess), 0u);
    }
}

// Real key presses from the X server, as the keyboard gives them, to the window under the
// pointer; the pointer is moved to a point of the window after them, so once it is there the
// keys have reached the renderer's input before it.
void PressKeysOn(HWND window, const std::wstring& keys)
{
    ASSERT_TRUE(harness::PointAtFrame(window));
    RECT client{};
    GetClientRect(window, &client);
    POINT mark{client.right / 2, client.bottom / 2};
    ClientToScreen(window, &mark);
    ASSERT_TRUE(harness::RunUnix(L"xdotool", L"key " + keys + L" mousemove " +
                                                 std::to_wstring(mark.x) + L" " +
                                                 std::to_wstring(mark.y)));
    POINT cursor{};
    ASSERT_TRUE(harness::WaitFor(
        [&] { return GetCursorPos(&cursor) && cursor.x == mark.x && cursor.y == mark.y; }))
        << "the keys were not given: the pointer is at " << cursor.x << "," << cursor.y
        << ", not at " << mark.x << "," << mark.y << " after them";
}

// A lone Alt or F10 would enter the system's menu mode, where the frame loop stops and the first
// Escape only leaves the menu: the picture must go on changing and one Escape must end it.
TEST_F(RendererTest, ALoneAltOrF10LeavesThePictureChangingAndOneEscapeEndsIt)
{
    for (const wchar_t* renderer : harness::Renderers)
    {
        for (const wchar_t* key : {L"Alt_L", L"F10"})
        {
            SCOPED_TRACE(testing::Message() << renderer << ", " << key);
            HWND window = nullptr;
            ASSERT_NO_FATAL_FAILURE(StartAndSeeFirstFrame(renderer, L"640 480 0 0 0", window));
            ASSERT_NO_FATAL_FAILURE(PressKeysOn(window, key));
            EXPECT_TRUE(FramesGoOn(window)) << "the picture stopped after the key";
            ASSERT_NO_FATAL_FAILURE(PressKeysOn(window, L"Escape"));
            EXPECT_EQ(ExitStatusOf(process_.hProcess), 0u) << "one Escape did not end the renderer";
        }
    }
}

struct SessionEndCase
{
    const wchar_t* how;
    LPARAM queryFlags;
    bool thenEnd; // WM_ENDSESSION (TRUE) follows
};

// Log-off, shutdown, or a restart manager closing the program: a full-screen renderer gives the
// display its mode back before it answers the end of the session, and ends with 0.
TEST_F(RendererTest, TheEndOfTheSessionGivesTheModeBackAndEndsWithZero)
{
    const SIZE desktop = SessionDesktop();
    const SessionEndCase cases[] = {
        {L"log-off", 0, true},
        {L"restart manager", static_cast<LPARAM>(ENDSESSION_CLOSEAPP), false},
    };
    for (const wchar_t* renderer : harness::Renderers)
    {
        for (const SessionEndCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << renderer << ", " << c.how);
            HWND window = nullptr;
            ASSERT_NO_FATAL_FAILURE(StartAndSeeFirstFrame(renderer, L"1024 768 1 0 0", window));
            ASSERT_EQ(Dimensions(DisplayMode().cx, DisplayMode().cy), L"1024x768");
            DWORD_PTR mayEnd = FALSE;
            ASSERT_NE(SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, c.queryFlags, SMTO_NORMAL,
                                          harness::PatienceMs, &mayEnd),
                      0);
            EXPECT_EQ(mayEnd, static_cast<DWORD_PTR>(TRUE));
            if (c.thenEnd)
            {
                DWORD_PTR ignored = 0;
                ASSERT_NE(SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL,
                                              harness::PatienceMs, &ignored),
                          0);
                // The process may be ended as soon as the message returns.
                EXPECT_EQ(Dimensions(DisplayMode().cx, DisplayMode().cy),
                          Dimensions(desktop.cx, desktop.cy))
                    << "the mode was not given back before WM_ENDSESSION returned";
            }
            EXPECT_EQ(ExitStatusOf(process_.hProcess), 0u);
            EXPECT_EQ(Dimensions(DisplayMode().cx, DisplayMode().cy),
                      Dimensions(desktop.cx, desktop.cy));
        }
    }
}

struct RoadCase
{
    int api;        // row of the rendering API list
    int resolution; // index of the resolution list
    UINT windowed, vsync, reference;
    int width, height;
};

// The samples the launcher starts below: bin/'s, or with QUORVEL_SAMPLES=x64 the x64 build's
// (x64/bin/ beside bin/), with the width of their pointers.
struct Samples
{
    std::wstring folder;
    int bits;
};
Samples SamplesToLaunch()
{
    if (harness::EnvironmentVariable(L"QUORVEL_SAMPLES") == L"x64")
        return {harness::OwnFolder() + L"..\\x64\\bin\\", 64};
    return {harness::BinFolder(), 32};
}

TEST_F(RendererTest, TheLauncherStartsTheRealRendererAtTheChosenSize)
{
    const Samples samples = SamplesToLaunch();
    const RoadCase cases[] = {
        {0, 1, BST_CHECKED, BST_CHECKED, BST_UNCHECKED, 800, 600},
        {1, 5, BST_UNCHECKED, BST_UNCHECKED, BST_CHECKED, 1280, 1024},
        {2, 3, BST_CHECKED, BST_CHECKED, BST_UNCHECKED, 1152, 864},
    };
    const SIZE desktop = SessionDesktop();
    for (const RoadCase& c : cases)
    {
        SCOPED_TRACE(harness::Renderers[c.api]);
        EndRun();
        const std::wstring folder = harness::MakeTempFolder(L"road");
        ASSERT_NO_FATAL_FAILURE(
            Install(folder, {harness::Renderers[0], harness::Renderers[1], harness::Renderers[2]},
                    samples.folder));
        ASSERT_NO_FATAL_FAILURE(Start(folder, folder));
        ChooseAndLaunch(c.api, c.resolution, c.windowed, c.vsync, c.reference);
        EXPECT_EQ(ExitStatus(), 0u);

        HWND window = nullptr;
        ASSERT_TRUE(harness::WaitFor(
            [&]
            {
                window = RendererWindowOf(0);
                return window != nullptr;
            }))
            << "no renderer window appeared";
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        const HANDLE renderer =
            OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId);
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(observe::ProcessBits(renderer), samples.bits);
        // This 32-bit program walks a 32-bit renderer's memory regions, and no 64-bit one's.
        EXPECT_EQ(observe::CanWalkRegions(observe::ProcessBits(GetCurrentProcess()),
                                          observe::ProcessBits(renderer)),
                  samples.bits == 32);
        // The window may appear before its device resizes the display.
        ASSERT_TRUE(harness::WaitFor(
            [&]
            {
                RECT client{};
                GetClientRect(window, &client);
                const SIZE mode = DisplayMode();
                return client.right == c.width && client.bottom == c.height &&
                       (c.windowed == BST_CHECKED || (mode.cx == c.width && mode.cy == c.height));
            }))
            << "the renderer's window or mode never reached " << c.width << "x" << c.height;
        EXPECT_EQ(EndBy(Ending::Escape, window, renderer), 0u);
        CloseHandle(renderer);
        const SIZE after = DisplayMode();
        EXPECT_EQ(Dimensions(after.cx, after.cy), Dimensions(desktop.cx, desktop.cy));
    }
}

// At 150 % scaling (LogPixels 144, which each process reads when it starts) a renderer's frame
// grows with the system's metrics while its client area stays exactly width x height.
class RendererAtHighDpiTest : public RendererTest
{
  protected:
    static constexpr DWORD HighDpi = 144;

    void SetUp() override
    {
        RendererTest::SetUp();
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                                  KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &desktop_, nullptr),
                  ERROR_SUCCESS);
        DWORD size = sizeof previous_;
        hadPrevious_ =
            RegQueryValueExW(desktop_, L"LogPixels", nullptr, nullptr,
                             reinterpret_cast<BYTE*>(&previous_), &size) == ERROR_SUCCESS;
        ASSERT_EQ(RegSetValueExW(desktop_, L"LogPixels", 0, REG_DWORD,
                                 reinterpret_cast<const BYTE*>(&HighDpi), sizeof HighDpi),
                  ERROR_SUCCESS);
    }

    void TearDown() override
    {
        RendererTest::TearDown();
        if (desktop_ == nullptr)
            return;
        if (hadPrevious_)
            RegSetValueExW(desktop_, L"LogPixels", 0, REG_DWORD,
                           reinterpret_cast<const BYTE*>(&previous_), sizeof previous_);
        else
            RegDeleteValueW(desktop_, L"LogPixels");
        RegCloseKey(desktop_);
    }

    HKEY desktop_ = nullptr;
    DWORD previous_ = 0;
    bool hadPrevious_ = false;
};

TEST_F(RendererAtHighDpiTest, KeepsTheClientAreaExactlyTheAskedSize)
{
    for (const wchar_t* renderer : harness::Renderers)
    {
        SCOPED_TRACE(renderer);
        HWND window = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartAndSeeFirstFrame(renderer, L"800 600 0 0 0", window));
        // The frame is the one 144 DPI's metrics give, so the renderer did read the setting.
        RECT expected{0, 0, 800, 600};
        AdjustWindowRectExForDpi(&expected, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)),
                                 FALSE, static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)),
                                 HighDpi);
        RECT frame{};
        GetWindowRect(window, &frame);
        EXPECT_EQ(Dimensions(frame.right - frame.left, frame.bottom - frame.top),
                  Dimensions(expected.right - expected.left, expected.bottom - expected.top));
        RECT client{};
        GetClientRect(window, &client);
        EXPECT_EQ(Dimensions(client.right, client.bottom), L"800x600");
        EXPECT_EQ(LastReport(reportPath_)[L"client"], L"800x600");
        EXPECT_EQ(EndBy(Ending::Escape, window, process_.hProcess), 0u);
    }
}

// ---- On a 1366 x 768 screen, the most common laptop's: run in a session of that size only.

class SmallScreenTest : public RendererTest
{
  protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        ASSERT_EQ(Dimensions(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)),
                  L"1366x768")
            << "these tests run in a session of that size (tools/wine-session.sh --screen)";
    }

    // The renderer drew a frame in a window whose client area is exactly width x height, its
    // caption on the screen, and ends with 0 on Escape.
    void ExpectWindowAndEnd(HWND window, HANDLE process, LONG width, LONG height)
    {
        RECT client{};
        GetClientRect(window, &client);
        EXPECT_EQ(Dimensions(client.right, client.bottom), Dimensions(width, height));
        EXPECT_EQ(LastReport(reportPath_)[L"client"], Dimensions(width, height));
        ExpectCaptionOnTheScreen(window);
        EXPECT_EQ(EndBy(Ending::Escape, window, process), 0u);
    }
};

// The launcher's defaults: Direct3D 9, 1024x768, windowed, on a screen only 768 high.
TEST_F(SmallScreenTest, TheDefaultLaunchOpensADirect3D9WindowOf1024x768)
{
    const std::wstring folder = harness::MakeTempFolder(L"laptop");
    ASSERT_NO_FATAL_FAILURE(
        Install(folder, {harness::Renderers[0], harness::Renderers[1], harness::Renderers[2]},
                harness::BinFolder()));
    reportPath_ = harness::MakeTempFolder(L"renderer") + L"renderer.log";
    SetEnvironmentVariableW(L"QUORVEL_RENDERER_LOG", reportPath_.c_str());
    ASSERT_NO_FATAL_FAILURE(Start(folder, folder));
    PostMessageW(Item(IDC_BTN_LAUNCH), BM_CLICK, 0, 0);
    EXPECT_EQ(ExitStatus(), 0u);
    ASSERT_TRUE(WaitForReport(reportPath_, 0, L"drawing"))
        << "no frame was drawn; shown: " << harness::MessageBoxText(GetForegroundWindow());
    const HWND window = RendererWindowOf(0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(harness::TextOf(window), TitleOf(L"Quorvel_D3D9.exe"));
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    const HANDLE renderer = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId);
    ASSERT_NE(renderer, nullptr);
    ExpectWindowAndEnd(window, renderer, 1024, 768);
    CloseHandle(renderer);
}

// Every windowed size of the launcher's list, also those larger than the screen.
TEST_F(SmallScreenTest, EveryWindowedSizeOfTheListOpensAtExactlyThatSize)
{
    for (const wchar_t* renderer : harness::Renderers)
    {
        for (const RendererSize& size : LauncherSizes)
        {
            SCOPED_TRACE(testing::Message()
                         << renderer << " " << Dimensions(size.width, size.height));
            HWND window = nullptr;
            ASSERT_NO_FATAL_FAILURE(StartAndSeeFirstFrame(
                renderer,
                std::to_wstring(size.width) + L" " + std::to_wstring(size.height) + L" 0 0 0",
                window));
            ExpectWindowAndEnd(window, process_.hProcess, size.width, size.height);
        }
    }
}

// Full screen at a size the display lacks: the box advises only what the launcher offers.
TEST_F(SmallScreenTest, TheMissingModeBoxAdvisesOnlyTheLaunchersSizes)
{
    const std::wstring advice = MissingModeAdvice();
    for (const wchar_t* renderer : harness::Renderers)
    {
        SCOPED_TRACE(renderer);
        ASSERT_NO_FATAL_FAILURE(StartRenderer(renderer, L"1600 1200 1 0 0"));
        const std::wstring text = DismissRendererErrorBox(renderer, true);
        EXPECT_NE(text.find(L"The display has no 1600 x 1200 mode"), std::wstring::npos) << text;
        EXPECT_NE(text.find(advice), std::wstring::npos) << advice << " not in: " << text;
        EXPECT_EQ(text.find(L"1366"), std::wstring::npos) << text;
        EXPECT_EQ(ExitStatusOf(process_.hProcess), ApiFailedStatus);
    }
}

} // namespace
