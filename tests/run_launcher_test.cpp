// `make run`'s helper, run_launcher.exe, started on a launcher copied with the stand-ins into a
// folder of the test's making: it ends once the launcher and then the renderer that launcher
// started have ended, and waits for no other program of the renderer's name.
#include "harness.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// When the process ended, in FILETIME units.
ULONGLONG ExitTime(HANDLE process)
{
    FILETIME created{}, exited{}, kernel{}, user{};
    GetProcessTimes(process, &created, &exited, &kernel, &user);
    return (static_cast<ULONGLONG>(exited.dwHighDateTime) << 32) | exited.dwLowDateTime;
}

// The one process the given one has started; null when there is none (yet).
HANDLE OpenOnlyChild(DWORD parentId)
{
    const std::vector<DWORD> children = harness::ChildProcesses(parentId);
    if (children.size() != 1)
        return nullptr;
    return OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE,
                       children[0]);
}

class RunLauncherTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The stand-ins stay until they are ended, as a real renderer does.
        SetEnvironmentVariableW(L"QUORVEL_STANDIN_EXIT", nullptr);
        SetEnvironmentVariableW(L"QUORVEL_STANDIN_LOG", nullptr);
    }

    void TearDown() override
    {
        for (HANDLE process : {runner_.hProcess, decoy_.hProcess, launcher_, renderer_})
        {
            if (process)
            {
                TerminateProcess(process, 99);
                CloseHandle(process);
            }
        }
        for (HANDLE thread : {runner_.hThread, decoy_.hThread})
        {
            if (thread)
                CloseHandle(thread);
        }
    }

    PROCESS_INFORMATION runner_{};
    PROCESS_INFORMATION decoy_{};
    HANDLE launcher_ = nullptr;
    HANDLE renderer_ = nullptr;
};

TEST_F(RunLauncherTest, EndsAfterTheRendererItsLauncherStartedAndNoOther)
{
    const std::wstring renderer = harness::Renderers[1];
    const std::wstring folder = harness::MakeTempFolder(L"app");
    ASSERT_TRUE(harness::InstallLauncher(folder, {renderer}));

    // A program of the renderer's name that the launcher did not start runs throughout.
    const std::wstring decoyFolder = harness::MakeTempFolder(L"decoy");
    ASSERT_TRUE(CopyFileW((harness::StandinFolder() + renderer).c_str(),
                          (decoyFolder + renderer).c_str(), FALSE));
    ASSERT_TRUE(
        harness::StartProgram(decoyFolder + renderer, decoyFolder, decoy_, L"640 480 0 0 0"));

    const std::wstring runner = harness::FolderOf(harness::ModulePath()) + L"run_launcher.exe";
    ASSERT_TRUE(harness::StartProgram(runner, folder, runner_,
                                      L"\"" + folder + harness::LauncherExe + L"\""))
        << "cannot start " << runner.c_str() << " error " << GetLastError();
    ASSERT_TRUE(harness::WaitFor(
        [&] { return (launcher_ = OpenOnlyChild(runner_.dwProcessId)) != nullptr; }))
        << "run_launcher.exe started no launcher";
    const DWORD launcherId = GetProcessId(launcher_);
    const HWND dialog = harness::WaitForLauncherDialog(launcherId);
    ASSERT_NE(dialog, nullptr) << "the launcher's dialog did not appear";

    PostMessageW(GetDlgItem(dialog, IDC_BTN_LAUNCH), BM_CLICK, 0, 0);
    ASSERT_EQ(WaitForSingleObject(launcher_, harness::PatienceMs), WAIT_OBJECT_0)
        << "the launcher did not end after Launch";
    renderer_ = OpenOnlyChild(launcherId);
    ASSERT_NE(renderer_, nullptr) << "the launcher started no renderer";

    // The renderer ends; the helper ends after it, while the other program still runs.
    TerminateProcess(renderer_, 0);
    ASSERT_EQ(WaitForSingleObject(renderer_, harness::PatienceMs), WAIT_OBJECT_0);
    ASSERT_EQ(WaitForSingleObject(runner_.hProcess, harness::PatienceMs), WAIT_OBJECT_0)
        << "run_launcher.exe did not end after the renderer";
    EXPECT_GE(ExitTime(runner_.hProcess), ExitTime(renderer_))
        << "run_launcher.exe ended before the renderer its launcher started";
    EXPECT_EQ(WaitForSingleObject(decoy_.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    DWORD status = 12345;
    GetExitCodeProcess(runner_.hProcess, &status);
    EXPECT_EQ(status, 0u) << "run_launcher.exe ends with the launcher's exit status";
}

} // namespace
