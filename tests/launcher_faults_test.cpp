// The real launcher under faults: unusual folders, renderers missing or broken, programs of the
// renderers' names planted where a search would find them, and a flood of Launch commands.
#include "launcher_fixture.h"

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace
{

using test::AllRenderers;
using test::LauncherTest;

class LauncherFaultTest : public LauncherTest
{
  protected:
    void Launch()
    {
        PostMessageW(Item(IDC_BTN_LAUNCH), BM_CLICK, 0, 0);
    }

    // Presses Launch and expects the error box for the renderer at rendererPath.
    void ExpectLaunchError(const std::wstring& rendererPath)
    {
        Launch();
        const std::wstring text = DismissErrorBox();
        EXPECT_NE(text.find(rendererPath), std::wstring::npos) << text;
        EXPECT_TRUE(IsWindowVisible(dialog_)) << "the dialog closed after a failed start";
    }

    void CancelAndExpectCleanEnd()
    {
        PostMessageW(Item(IDC_BTN_CANCEL), BM_CLICK, 0, 0);
        EXPECT_EQ(ExitStatus(), 0u);
    }
};

TEST_F(LauncherFaultTest, UnusualFolderNamesReachTheRendererIntact)
{
    const std::wstring names[] = {
        L"spaces and & ; % ^ ( ) , punctuation",
        L"^& and ! look like shell syntax",
        L"\u00c5ngstr\u00f6m \u0416\u0443\u043a \u05e9\u05dc\u05d5\u05dd \u6f22\u5b57",
        L"beyond the plane \U0001F3AE \U00020000",
    };
    for (const std::wstring& name : names)
    {
        SCOPED_TRACE(testing::Message() << name.size() << " characters");
        EndRun();
        DeleteFileW(logPath_.c_str());
        const std::wstring folder = test::MakeTempFolder(name);
        ASSERT_NO_FATAL_FAILURE(Install(folder, {L"Quorvel_D3D9.exe"}));
        ASSERT_NO_FATAL_FAILURE(Start(folder, test::MakeTempFolder(L"elsewhere")));
        Launch();
        EXPECT_EQ(ExitStatus(), 0u);
        const std::vector<test::StandinStart> starts = StartsAfterExit();
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].exe, folder + L"Quorvel_D3D9.exe");
        EXPECT_EQ(starts[0].cwd + L"\\", folder);
        EXPECT_EQ(starts[0].args, L"1024 768 0 0 0");
    }
}

TEST_F(LauncherFaultTest, AFolderThatTheShellWouldExpandIsRefused)
{
    // Expanded, the launcher's folder would be the decoy's, which holds a runnable renderer.
    const std::wstring base = test::MakeTempFolder(L"expand");
    const std::wstring decoy = base + L"decoy\\";
    ASSERT_NO_FATAL_FAILURE(Install(decoy, {L"Quorvel_D3D9.exe"}));
    const std::wstring folder = base + L"app\\%QUORVEL_ELSEWHERE%\\";
    ASSERT_NO_FATAL_FAILURE(Install(folder, {L"Quorvel_D3D9.exe"}));
    SetEnvironmentVariableW(L"QUORVEL_ELSEWHERE", L"..\\decoy");
    ASSERT_NO_FATAL_FAILURE(Start(folder, folder));
    SetEnvironmentVariableW(L"QUORVEL_ELSEWHERE", nullptr);

    Launch();
    const std::wstring text = DismissErrorBox();
    EXPECT_NE(text.find(folder + L"Quorvel_D3D9.exe"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"(error " + std::to_wstring(ERROR_BAD_PATHNAME) + L")"),
              std::wstring::npos)
        << text;
    CancelAndExpectCleanEnd();
    EXPECT_TRUE(StartsAfterExit().empty()) << "the decoy ran";
}

// A folder, padded with nested folders, in which the launcher's own path has the given length.
std::wstring FolderForLauncherPathOf(std::size_t length)
{
    const std::size_t folderLength = length - std::wstring_view(L"Quorvel_Launcher.exe").size();
    std::wstring folder = test::MakeTempFolder(L"long");
    while (folder.size() < folderLength)
    {
        // Each level adds its letters and a backslash; the last one takes exactly what is left.
        const std::size_t remaining = folderLength - folder.size();
        const std::size_t letters =
            remaining <= 61 ? remaining - 1 : std::min<std::size_t>(60, remaining - 3);
        folder += std::wstring(letters, L'd') + L"\\";
    }
    test::CreateFolders(folder);
    return folder;
}

TEST_F(LauncherFaultTest, ALauncherPathOfTheLongestLengthStillStartsItsRenderer)
{
    const std::wstring folder = FolderForLauncherPathOf(MAX_PATH - 1);
    ASSERT_EQ(folder.size() + 20, static_cast<std::size_t>(MAX_PATH - 1));
    ASSERT_NO_FATAL_FAILURE(Install(folder, {L"Quorvel_D3D9.exe"}));
    ASSERT_NO_FATAL_FAILURE(Start(folder, folder));
    Launch();
    EXPECT_EQ(ExitStatus(), 0u);
    const std::vector<test::StandinStart> starts = StartsAfterExit();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].exe, folder + L"Quorvel_D3D9.exe");
    EXPECT_EQ(starts[0].args, L"1024 768 0 0 0");
}

// Where a search for a bare program name would look: the current folder, a folder on PATH and
// the Windows folder.
enum class Plant
{
    CurrentFolder,
    PathFolder,
    WindowsFolder,
};

TEST_F(LauncherFaultTest, AMissingRendererIsNeverReplacedByAProgramOfItsName)
{
    const std::wstring bin = test::BinFolder();
    wchar_t windows[MAX_PATH] = L"";
    GetWindowsDirectoryW(windows, MAX_PATH);
    for (const Plant plant : {Plant::CurrentFolder, Plant::PathFolder, Plant::WindowsFolder})
    {
        SCOPED_TRACE(static_cast<int>(plant));
        EndRun();
        const std::wstring planted = plant == Plant::WindowsFolder
                                         ? std::wstring(windows) + L"\\"
                                         : test::MakeTempFolder(L"planted");
        const std::wstring plantedRenderer = planted + L"Quorvel_D3D9.exe";
        ASSERT_TRUE(CopyFileW((bin + L"Quorvel_D3D9.exe").c_str(), plantedRenderer.c_str(), FALSE));
        const std::wstring path = test::EnvironmentVariable(L"PATH");
        if (plant == Plant::PathFolder)
            SetEnvironmentVariableW(L"PATH", (planted + L";" + path).c_str());

        const std::wstring folder = test::MakeTempFolder(L"app");
        ASSERT_NO_FATAL_FAILURE(Install(folder, {L"Quorvel_OGL.exe"}));
        ASSERT_NO_FATAL_FAILURE(Start(folder, plant == Plant::CurrentFolder ? planted : folder));
        ExpectLaunchError(folder + L"Quorvel_D3D9.exe");
        CancelAndExpectCleanEnd();

        SetEnvironmentVariableW(L"PATH", path.c_str());
        DeleteFileW(plantedRenderer.c_str());
        EXPECT_TRUE(StartsAfterExit().empty()) << "a planted program ran";
    }
}

TEST_F(LauncherFaultTest, ARendererThatIsNoProgramIsReported)
{
    for (const char* content : {"", "MZ but not really a program\r\n"})
    {
        EndRun();
        const std::wstring folder = test::MakeTempFolder(L"broken");
        ASSERT_NO_FATAL_FAILURE(Install(folder, {}));
        test::WriteFileBytes(folder + L"Quorvel_D3D9.exe", content);
        ASSERT_NO_FATAL_FAILURE(Start(folder, folder));
        ExpectLaunchError(folder + L"Quorvel_D3D9.exe");
        CancelAndExpectCleanEnd();
    }
    EXPECT_TRUE(StartsAfterExit().empty());
}

std::vector<DWORD> ProcessesNamed(const wchar_t* name)
{
    std::vector<DWORD> found;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry))
    {
        if (_wcsicmp(entry.szExeFile, name) == 0)
            found.push_back(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
    return found;
}

TEST_F(LauncherFaultTest, TheLauncherEndsWhateverTheStartedRendererDoes)
{
    // One renderer fails at once, the other keeps running: the launcher waits for neither.
    for (const wchar_t* exitCode : {L"3", static_cast<const wchar_t*>(nullptr)})
    {
        EndRun();
        DeleteFileW(logPath_.c_str());
        SetEnvironmentVariableW(L"QUORVEL_STANDIN_EXIT", exitCode);
        ASSERT_NO_FATAL_FAILURE(StartInstalled());
        Launch();
        EXPECT_EQ(ExitStatus(), 0u);
        EXPECT_EQ(StartsAfterWaiting(1, test::PatienceMs).size(), 1u);
    }
    const std::vector<DWORD> running = ProcessesNamed(L"Quorvel_D3D9.exe");
    EXPECT_EQ(running.size(), 1u) << "the lasting renderer should still run";
    for (const DWORD id : running)
    {
        HANDLE renderer = OpenProcess(PROCESS_TERMINATE, FALSE, id);
        TerminateProcess(renderer, 0);
        CloseHandle(renderer);
    }
}

// Ways a burst of Launch commands reaches the dialog at once, and the control that has the
// focus afterwards.
struct Flood
{
    const char* name;
    void (*send)(HWND dialog);
    int focus;
};

void PostKeysToLaunch(HWND dialog, WPARAM key)
{
    HWND launch = GetDlgItem(dialog, IDC_BTN_LAUNCH);
    PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(launch), TRUE);
    for (int i = 0; i < 10; ++i)
    {
        PostMessageW(launch, WM_KEYDOWN, key, 0);
        PostMessageW(launch, WM_KEYUP, key, 0xC0000001);
    }
}

constexpr Flood Floods[] = {
    {"double click",
     [](HWND dialog)
     {
         HWND launch = GetDlgItem(dialog, IDC_BTN_LAUNCH);
         const LPARAM at = MAKELPARAM(5, 5);
         for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
             PostMessageW(launch, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
     },
     IDC_BTN_LAUNCH},
    {"Space held", [](HWND dialog) { PostKeysToLaunch(dialog, VK_SPACE); }, IDC_BTN_LAUNCH},
    {"Enter held", [](HWND dialog) { PostKeysToLaunch(dialog, VK_RETURN); }, IDC_BTN_LAUNCH},
    {"posted commands",
     [](HWND dialog)
     {
         for (int i = 0; i < 10; ++i)
             PostMessageW(dialog, WM_COMMAND, IDC_BTN_LAUNCH, 0);
     },
     IDC_RENDER_API},
};

TEST_F(LauncherFaultTest, AFloodOfLaunchCommandsStartsOneRenderer)
{
    for (const Flood& flood : Floods)
    {
        SCOPED_TRACE(flood.name);
        EndRun();
        DeleteFileW(logPath_.c_str());
        ASSERT_NO_FATAL_FAILURE(StartInstalled());
        flood.send(dialog_);
        EXPECT_EQ(ExitStatus(), 0u);
        EXPECT_EQ(StartsAfterExit().size(), 1u);
    }
}

TEST_F(LauncherFaultTest, AFloodOfLaunchCommandsOnAMissingRendererShowsOneErrorBox)
{
    for (const Flood& flood : Floods)
    {
        SCOPED_TRACE(flood.name);
        EndRun();
        ASSERT_NO_FATAL_FAILURE(StartInstalled({L"Quorvel_OGL.exe"}));
        flood.send(dialog_);
        // The commands queued behind the first reach the dialog while its box is open.
        const std::wstring text = DismissErrorBox();
        EXPECT_NE(text.find(launcherFolder_ + L"Quorvel_D3D9.exe"), std::wstring::npos) << text;
        ASSERT_TRUE(Running()) << "the launcher ended with status " << ExitStatus();
        EXPECT_TRUE(IsWindowEnabled(Item(IDC_BTN_LAUNCH)));
        GUITHREADINFO gui{};
        gui.cbSize = sizeof gui;
        ASSERT_TRUE(GetGUIThreadInfo(process_.dwThreadId, &gui));
        EXPECT_EQ(gui.hwndFocus, Item(flood.focus));
        // A further box would keep the launcher from ending.
        CancelAndExpectCleanEnd();
    }
    EXPECT_TRUE(StartsAfterExit().empty());
}

TEST_F(LauncherFaultTest, LaunchWorksAgainOnceTheMissingRendererIsInPlace)
{
    ASSERT_NO_FATAL_FAILURE(StartInstalled({L"Quorvel_OGL.exe"}));
    const std::wstring renderer = launcherFolder_ + L"Quorvel_D3D9.exe";
    ExpectLaunchError(renderer);
    ASSERT_TRUE(
        CopyFileW((test::BinFolder() + L"Quorvel_D3D9.exe").c_str(), renderer.c_str(), FALSE));
    Launch();
    EXPECT_EQ(ExitStatus(), 0u);
    const std::vector<test::StandinStart> starts = StartsAfterExit();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].exe, renderer);
}

} // namespace
