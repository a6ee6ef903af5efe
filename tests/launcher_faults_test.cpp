// The real launcher under faults: unusual folders, renderers missing or broken, programs of the
// renderers' names planted where a search would find them, and a flood of Launch commands.
#include "launcher_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

namespace
{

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

TEST_F(LauncherFaultTest, AFolderThatTheShellWouldExpandIsRefused)
{
    // Expanded, %TEMP% would point the start at another folder.
    const std::wstring folder = harness::MakeTempFolder(L"%TEMP%");
    Install(folder, {L"Quorvel_D3D9.exe"});
    Start(folder, folder);
    ExpectLaunchError(folder + L"Quorvel_D3D9.exe");
    CancelAndExpectCleanEnd();
    EXPECT_TRUE(Starts().empty());
}

// A folder, padded with nested folders, in which the launcher's own path has the given length.
std::wstring FolderForLauncherPathOf(std::size_t length)
{
    const std::size_t folderLength = length - std::wstring_view(L"Quorvel_Launcher.exe").size();
    std::wstring folder = harness::MakeTempFolder(L"long");
    while (folder.size() < folderLength)
    {
        // Each level adds its letters and a backslash; the last one takes exactly what is left.
        const std::size_t remaining = folderLength - folder.size();
        const std::size_t letters =
            remaining <= 61 ? remaining - 1 : std::min<std::size_t>(60, remaining - 3);
        folder += std::wstring(letters, L'd') + L"\\";
    }
    harness::CreateFolders(folder);
    return folder;
}

TEST_F(LauncherFaultTest, ALauncherPathOfTheLongestLengthStillStartsItsRenderer)
{
    const std::wstring folder = FolderForLauncherPathOf(MAX_PATH - 1);
    ASSERT_EQ(folder.size() + 20, static_cast<std::size_t>(MAX_PATH - 1));
    Install(folder, {L"Quorvel_D3D9.exe"});
    Start(folder, folder);
    Launch();
    ExpectOneStart(folder, L"Quorvel_D3D9.exe", L"1024 768 0 0 0");
}

// Where a search for a bare program name would look: the current folder, a folder on PATH, the
// Windows folder and the System folder.
enum class Plant
{
    CurrentFolder,
    PathFolder,
    WindowsFolder,
    SystemFolder,
};

// The folder to plant in, with its trailing backslash. The System folder is the one a 32-bit
// program is told of: on 64-bit Windows its files land in SysWOW64, where a 32-bit search looks.
std::wstring PlantFolder(Plant plant)
{
    wchar_t folder[MAX_PATH] = L"";
    if (plant == Plant::WindowsFolder)
        GetWindowsDirectoryW(folder, MAX_PATH);
    else if (plant == Plant::SystemFolder)
        GetSystemDirectoryW(folder, MAX_PATH);
    else
        return harness::MakeTempFolder(L"planted");
    return std::wstring(folder) + L"\\";
}

TEST_F(LauncherFaultTest, AMissingRendererIsNeverReplacedByAProgramOfItsName)
{
    const std::wstring bin = harness::BinFolder();
    for (const Plant plant :
         {Plant::CurrentFolder, Plant::PathFolder, Plant::WindowsFolder, Plant::SystemFolder})
    {
        SCOPED_TRACE(static_cast<int>(plant));
        EndRun();
        DeleteFileW(logPath_.c_str());
        const std::wstring planted = PlantFolder(plant);
        const std::wstring plantedRenderer = planted + L"Quorvel_D3D9.exe";
        ASSERT_TRUE(CopyFileW((bin + L"Quorvel_D3D9.exe").c_str(), plantedRenderer.c_str(), FALSE));
        const std::wstring path = harness::EnvironmentVariable(L"PATH");
        if (plant == Plant::PathFolder)
            SetEnvironmentVariableW(L"PATH", (planted + L";" + path).c_str());

        const std::wstring folder = harness::MakeTempFolder(L"app");
        Install(folder, {L"Quorvel_OGL.exe"});
        Start(folder, plant == Plant::CurrentFolder ? planted : folder);
        ExpectLaunchError(folder + L"Quorvel_D3D9.exe");
        CancelAndExpectCleanEnd();
        EXPECT_TRUE(Starts().empty()) << "a planted program ran";

        SetEnvironmentVariableW(L"PATH", path.c_str());
        EXPECT_TRUE(DeleteFileW(plantedRenderer.c_str()));
    }
}

TEST_F(LauncherFaultTest, ARendererThatIsNoProgramIsReported)
{
    for (const char* content : {"", "MZ but not really a program\r\n"})
    {
        EndRun();
        const std::wstring folder = harness::MakeTempFolder(L"broken");
        Install(folder, {});
        ASSERT_TRUE(harness::WriteFileBytes(folder + L"Quorvel_D3D9.exe", content));
        Start(folder, folder);
        ExpectLaunchError(folder + L"Quorvel_D3D9.exe");
        CancelAndExpectCleanEnd();
    }
    EXPECT_TRUE(Starts().empty());
}

TEST_F(LauncherFaultTest, TheLauncherEndsWhateverTheStartedRendererDoes)
{
    // A renderer that fails at once: the launcher has started it and ends with 0.
    SetEnvironmentVariableW(L"QUORVEL_STANDIN_EXIT", L"3");
    ASSERT_NO_FATAL_FAILURE(StartInstalled());
    Launch();
    ExpectOneStart(launcherFolder_, L"Quorvel_D3D9.exe", L"1024 768 0 0 0");

    // A renderer that keeps running: the launcher does not wait for it either.
    EndRun();
    DeleteFileW(logPath_.c_str());
    SetEnvironmentVariableW(L"QUORVEL_STANDIN_EXIT", nullptr);
    ASSERT_NO_FATAL_FAILURE(StartInstalled());
    Launch();
    EXPECT_EQ(ExitStatus(), 0u);
    // The launcher can start no more: what runs now is all it started, and each renderer that
    // has already ended has logged its start.
    const std::vector<DWORD> running = harness::ChildProcesses(process_.dwProcessId);
    ASSERT_EQ(running.size(), 1u) << "the lasting renderer should still run, alone";
    EXPECT_TRUE(harness::WaitFor(
        [&]
        {
            for (const harness::StandinStart& start : harness::ReadStandinLog(logPath_))
            {
                if (start.pid == running[0])
                    return true;
            }
            return false;
        }))
        << "the lasting renderer did not log its start";
    EXPECT_EQ(harness::ReadStandinLog(logPath_).size(), 1u);
    HANDLE renderer = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, running[0]);
    TerminateProcess(renderer, 0);
    WaitForSingleObject(renderer, harness::PatienceMs);
    CloseHandle(renderer);
}

TEST_F(LauncherFaultTest, AFloodOfLaunchCommandsStartsOneRenderer)
{
    const auto doubleClick = [this]
    {
        HWND button = Item(IDC_BTN_LAUNCH);
        const LPARAM at = MAKELPARAM(5, 5);
        for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        {
            PostMessageW(button, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
        }
    };
    const auto keys = [this](WPARAM key)
    {
        PostMessageW(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(IDC_BTN_LAUNCH)), TRUE);
        for (int i = 0; i < 10; ++i)
        {
            PostMessageW(Item(IDC_BTN_LAUNCH), WM_KEYDOWN, key, 0);
            PostMessageW(Item(IDC_BTN_LAUNCH), WM_KEYUP, key, 0xC0000001);
        }
    };
    const std::function<void()> floods[] = {
        doubleClick,
        [&] { keys(VK_SPACE); },
        [&] { keys(VK_RETURN); },
        [this]
        {
            for (int i = 0; i < 10; ++i)
                PostMessageW(dialog_, WM_COMMAND, IDC_BTN_LAUNCH, 0);
        },
    };
    for (std::size_t i = 0; i < std::size(floods); ++i)
    {
        SCOPED_TRACE(i);
        EndRun();
        DeleteFileW(logPath_.c_str());
        StartInstalled();
        floods[i]();
        EXPECT_EQ(ExitStatus(), 0u);
        EXPECT_EQ(Starts().size(), 1u);
    }
}

} // namespace
