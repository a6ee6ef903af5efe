// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The real launcher under faults: folders the shell would expand, the longest path, renderers
// missing or broken, programs of the renderers' names planted where a search would find them,
// renderers that fail or last, and floods of Launch commands.
#include "launcher_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    // Expanded, the launcher's folder would be the decoy's, which holds a runnable renderer.
    const std::wstring base = harness::MakeTempFolder(L"expand");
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
    EXPECT_TRUE(Starts().empty()) << "the decoy ran";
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
    ASSERT_NO_FATAL_FAILURE(Install(folder, {L"Quorvel_D3D9.exe"}));
    ASSERT_NO_FATAL_FAILURE(Start(folder, folder));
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
    const std::wstring standins = harness::StandinFolder();
    for (const Plant plant :
         {Plant::CurrentFolder, Plant::PathFolder, Plant::WindowsFolder, Plant::SystemFolder})
    {
        SCOPED_TRACE(static_cast<int>(plant));
        EndRun();
        DeleteFileW(logPath_.c_str());
        const std::wstring planted = PlantFolder(plant);
        const std::wstring plantedRenderer = planted + L"Quorvel_D3D9.exe";
        ASSERT_TRUE(
            CopyFileW((standins + L"Quorvel_D3D9.exe").c_str(), plantedRenderer.c_str(), FALSE));
        const std::wstring path = harness::EnvironmentVariable(L"PATH");
        if (plant == Plant::PathFolder)
            SetEnvironmentVariableW(L"PATH", (planted + L";" + path).c_str());

        const std::wstring folder = harness::MakeTempFolder(L"app");
        ASSERT_NO_FATAL_FAILURE(Install(folder, {L"Quorvel_OGL.exe"}));
        ASSERT_NO_FATAL_FAILURE(Start(folder, plant == Plant::CurrentFolder ? planted : folder));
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
        ASSERT_NO_FATAL_FAILURE(Install(folder, {}));
        ASSERT_TRUE(harness::WriteFileBytes(folder + L"Quorvel_D3D9.exe", content));
        ASSERT_NO_FATAL_FAILURE(Start(folder, folder));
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
        EXPECT_EQ(Starts().size(), 1u);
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
    EXPECT_TRUE(Starts().empty());
}

TEST_F(LauncherFaultTest, LaunchWorksAgainOnceTheMissingRendererIsInPlace)
{
    ASSERT_NO_FATAL_FAILURE(StartInstalled({L"Quorvel_OGL.exe"}));
    const std::wstring renderer = launcherFolder_ + L"Quorvel_D3D9.exe";
    ExpectLaunchError(renderer);
    ASSERT_TRUE(CopyFileW((harness::StandinFolder() + L"Quorvel_D3D9.exe").c_str(),
                          renderer.c_str(), FALSE));
    Launch();
    ExpectOneStart(launcherFolder_, L"Quorvel_D3D9.exe", L"1024 768 0 0 0");
}

} // namespace
