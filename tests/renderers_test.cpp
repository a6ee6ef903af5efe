// The three sample renderers under Wine with Mesa: each is started with five values and must
// open a window (or the display mode) of that size, draw, present at the asked interval on the
// asked device, and end with 0 on Escape; refused arguments and impossible modes end in an error
// box and a non-zero status. Then the whole road: the real launcher starts the real renderer.
#include "launcher_fixture.h"
#include "picture.h"
#include "renderer_window.h"
#include "text.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace
{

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

struct VisibleWindowSearch
{
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindRendererWindow(HWND window, LPARAM param)
{
    auto& search = *reinterpret_cast<VisibleWindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if ((search.processId == 0 || owner == search.processId) && IsWindowVisible(window) &&
        harness::ClassOf(window) == RendererWindowClass)
    {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

// The visible renderer window of a process, or of any process when processId is 0.
HWND RendererWindowOf(DWORD processId)
{
    VisibleWindowSearch search{processId, nullptr};
    EnumWindows(FindRendererWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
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
        LauncherTest::TearDown();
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
    std::wstring DismissRendererErrorBox(const wchar_t* renderer)
    {
        HWND box = nullptr;
        harness::WaitFor(
            [&]
            {
                const std::vector<HWND> boxes = harness::DialogsOfProcess(process_.dwProcessId);
                box = boxes.empty() ? nullptr : boxes.front();
                return box != nullptr || WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0;
            });
        if (box == nullptr)
        {
            ADD_FAILURE() << "no error box appeared";
            return {};
        }
        EXPECT_EQ(harness::TextOf(box), renderer);
        EXPECT_EQ(RendererWindowOf(process_.dwProcessId), nullptr)
            << "the renderer's window is shown beside its error box";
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
    }
}

struct RefusalCase
{
    const wchar_t* renderer;
    const wchar_t* arguments;
    DWORD status;
    std::vector<const wchar_t*> shown; // parts of the error box's text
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
          L"Got: \"1024 768 0 0\""}},
        {L"Quorvel_D3D9.exe",
         L"1024 768 0 2 0",
         RefusedArgumentsStatus,
         {L"vsync must be 0 or 1, got 2", L"Got: \"1024 768 0 2 0\""}},
        {L"Quorvel_D3D10.exe",
         L"1024 x 768 0 0 0",
         RefusedArgumentsStatus,
         {L"height is not a decimal integer: \"x\"", L"Expected:"}},
        {L"Quorvel_D3D10.exe", L"", RefusedArgumentsStatus, {L"No values", L"Got: nothing"}},
        // A missing mode is no failed call: the box says so in words and names the nearest
        // modes of the virtual desktop.
        {L"Quorvel_OGL.exe",
         L"1680 1020 1 0 0",
         ApiFailedStatus,
         {L"The display has no 1680 x 1020 mode in 32-bit colour",
          L"The nearest modes it has: 1680 x 1050, 1600 x 1200"}},
        {L"Quorvel_D3D9.exe",
         L"1680 1020 1 0 0",
         ApiFailedStatus,
         {L"The display has no 1680 x 1020 mode in 32-bit colour",
          L"The nearest modes it has: 1680 x 1050, 1600 x 1200"}},
        {L"Quorvel_D3D10.exe",
         L"1680 1020 1 0 0",
         ApiFailedStatus,
         {L"The display has no 1680 x 1020 mode in 32-bit colour",
          L"The nearest modes it has: 1680 x 1050, 1600 x 1200"}},
        // Sizes a window with a caption cannot have, and a mode no display has: the box, never
        // another size and never a crash (16384 x 16384 once ran Direct3D out of memory).
        {L"Quorvel_OGL.exe",
         L"1 1 0 0 0",
         ApiFailedStatus,
         {L"A window with a client area of 1 x 1 pixels cannot be made here",
          L"can have a client area from "}},
        {L"Quorvel_D3D9.exe",
         L"4096 64 0 0 0",
         ApiFailedStatus,
         {L"A window with a client area of 4096 x 64 pixels cannot be made here"}},
        {L"Quorvel_D3D9.exe",
         L"16384 16384 0 0 0",
         ApiFailedStatus,
         {L"A window with a client area of 16384 x 16384 pixels cannot be made here"}},
        {L"Quorvel_D3D10.exe",
         L"16384 16384 0 0 0",
         ApiFailedStatus,
         {L"A window with a client area of 16384 x 16384 pixels cannot be made here"}},
        {L"Quorvel_D3D10.exe",
         L"16384 16384 1 0 0",
         ApiFailedStatus,
         {L"The display has no 16384 x 16384 mode in 32-bit colour"}},
        // Wine has no Direct3D 10 reference device: named, never replaced.
        {L"Quorvel_D3D10.exe",
         L"1024 768 0 0 1",
         ApiFailedStatus,
         {L"D3D10CreateDeviceAndSwapChain (D3D10_DRIVER_TYPE_REFERENCE) failed with 0x80004005 "
          L"(E_FAIL)",
          L"reference rasterizer (D3D10Ref.dll"}},
    };
    for (const RefusalCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.renderer << " \"" << c.arguments << "\"");
        ASSERT_NO_FATAL_FAILURE(StartRenderer(c.renderer, c.arguments));
        const std::wstring text = DismissRendererErrorBox(c.renderer);
        for (const wchar_t* part : c.shown)
            EXPECT_NE(text.find(part), std::wstring::npos) << part << " not in: " << text;
        EXPECT_EQ(ExitStatusOf(process_.hProcess), c.status);
        EXPECT_TRUE(LastReport(reportPath_).empty()) << "a frame was drawn";
        const SIZE after = DisplayMode();
        EXPECT_EQ(Dimensions(after.cx, after.cy), Dimensions(desktop.cx, desktop.cy));
    }
}

// A window of the test's own, the program a user turns to from a full-screen renderer.
class OtherProgram
{
  public:
    OtherProgram()
        : window_(CreateWindowExW(0, L"STATIC", L"Another program",
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200, nullptr,
                                  nullptr, nullptr, nullptr))
    {
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    ~OtherProgram()
    {
        DestroyWindow(window_);
    }
    HWND window() const
    {
        return window_;
    }

  private:
    HWND window_;
};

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
            const OtherProgram other;
            SetForegroundWindow(other.window());
            const std::optional<Report> away = WaitForReport(reportPath_, 1, L"waiting");
            ASSERT_TRUE(away) << "the renderer went on drawing behind another program";
            EXPECT_TRUE(harness::WaitFor(
                [&]
                {
                    const SIZE mode = DisplayMode();
                    return mode.cx == desktop.cx && mode.cy == desktop.cy;
                }))
                << "the desktop did not get its mode back while the user was away";

            ReturnTo(window);
            const std::optional<Report> back =
                WaitForReport(reportPath_, Reports(reportPath_).size(), L"drawing");
            ASSERT_TRUE(back) << "no frame was drawn after the return";
            EXPECT_EQ(back->at(L"mode"), L"1024x768") << harness::ReadUtf8File(reportPath_);
            EXPECT_EQ(back->at(L"client"), L"1024x768");
            EXPECT_GE(std::stoi(back->at(L"frames")), std::stoi(away->at(L"frames")));
        }
        EXPECT_EQ(Dimensions(DisplayMode().cx, DisplayMode().cy), L"1024x768");
        EXPECT_EQ(EndBy(Ending::Escape, window, process_.hProcess), 0u);
        const SIZE after = DisplayMode();
        EXPECT_EQ(Dimensions(after.cx, after.cy), Dimensions(desktop.cx, desktop.cy))
            << "the display mode was not restored";
    }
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

struct RoadCase
{
    int api;        // row of the rendering API list
    int resolution; // index of the resolution list
    UINT windowed, vsync, reference;
    int width, height;
};

TEST_F(RendererTest, TheLauncherStartsTheRealRendererAtTheChosenSize)
{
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
                    harness::BinFolder()));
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

} // namespace
