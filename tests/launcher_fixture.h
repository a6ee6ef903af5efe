// A real launcher process for a test: installed with the stand-in renderers into a folder of the
// test's making, started, its dialog found, and its end and its renderer's start observed.
#pragma once

#include "resource.h"
#include "win_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace test
{

inline const wchar_t* const AllRenderers[] = {L"Quorvel_OGL.exe", L"Quorvel_D3D9.exe",
                                              L"Quorvel_D3D10.exe"};

inline std::wstring BinFolder()
{
    return FolderOf(ModulePath()) + L"..\\bin\\";
}

class LauncherTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        logPath_ = MakeTempFolder(L"log") + L"standin.log";
        DeleteFileW(logPath_.c_str());
        SetEnvironmentVariableW(L"QUORVEL_STANDIN_LOG", logPath_.c_str());
        SetEnvironmentVariableW(L"QUORVEL_STANDIN_EXIT", L"0");
    }

    void TearDown() override
    {
        EndRun();
    }

    // Ends the current launcher, if it still runs, so the next one can start; the log is kept.
    void EndRun()
    {
        if (process_.hProcess)
        {
            if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(process_.hProcess, 99);
            CloseHandle(process_.hProcess);
            CloseHandle(process_.hThread);
        }
        process_ = {};
        dialog_ = nullptr;
    }

    // Copies the launcher and the named renderers into folder, which is made if need be.
    static void Install(const std::wstring& folder, std::initializer_list<const wchar_t*> renderers)
    {
        CreateFolders(folder);
        const std::wstring bin = BinFolder();
        ASSERT_TRUE(CopyFileW((bin + L"Quorvel_Launcher.exe").c_str(),
                              (folder + L"Quorvel_Launcher.exe").c_str(), FALSE));
        for (const wchar_t* renderer : renderers)
        {
            ASSERT_TRUE(CopyFileW((bin + renderer).c_str(), (folder + renderer).c_str(), FALSE));
        }
    }

    // Starts the launcher in folder with the current folder cwd and waits for its dialog.
    void Start(const std::wstring& folder, const std::wstring& cwd)
    {
        launcherFolder_ = folder;
        const std::wstring exe = folder + L"Quorvel_Launcher.exe";
        std::wstring commandLine = L"\"" + exe + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        ASSERT_TRUE(CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, cwd.c_str(), &startup, &process_))
            << "cannot start " << exe.c_str() << " error " << GetLastError();
        ASSERT_TRUE(WaitFor(
            [&]
            {
                for (HWND window : DialogsOfProcess(process_.dwProcessId))
                {
                    if (TextOf(window) == L"Quorvel launcher")
                        dialog_ = window;
                }
                return dialog_ != nullptr;
            }))
            << "the launcher's dialog did not appear";
    }

    void StartInstalled(std::initializer_list<const wchar_t*> renderers = {
                            AllRenderers[0], AllRenderers[1], AllRenderers[2]})
    {
        const std::wstring folder = MakeTempFolder(L"app");
        ASSERT_NO_FATAL_FAILURE(Install(folder, renderers));
        ASSERT_NO_FATAL_FAILURE(Start(folder, folder));
    }

    HWND Item(int id) const
    {
        return GetDlgItem(dialog_, id);
    }

    LRESULT SendItem(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return SendDlgItemMessageW(dialog_, id, message, wParam, lParam);
    }

    std::wstring ListEntry(int id, int index) const
    {
        const LRESULT length = SendItem(id, CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
        if (length < 0)
            return L"<none>";
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        SendItem(id, CB_GETLBTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        return text;
    }

    std::vector<std::wstring> ListEntries(int id) const
    {
        std::vector<std::wstring> entries;
        const LRESULT count = SendItem(id, CB_GETCOUNT);
        for (int i = 0; i < count; ++i)
            entries.push_back(ListEntry(id, i));
        return entries;
    }

    // Waits until the dialog has handled everything posted to it before now.
    void Settle() const
    {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(dialog_, WM_NULL, 0, 0, SMTO_NORMAL, PatienceMs, &result);
    }

    // The launcher's exit status once it has ended; a launcher that does not end fails.
    DWORD ExitStatus()
    {
        if (WaitForSingleObject(process_.hProcess, PatienceMs) != WAIT_OBJECT_0)
        {
            std::wstring shown;
            for (HWND window : DialogsOfProcess(process_.dwProcessId))
                shown += L"[" + TextOf(window) + L"] " + MessageBoxText(window);
            ADD_FAILURE() << "the launcher did not end; it shows: " << shown.c_str();
        }
        DWORD status = 12345;
        GetExitCodeProcess(process_.hProcess, &status);
        return status;
    }

    // The launcher's error box: its text, once the box has been found and dismissed with OK.
    std::wstring DismissErrorBox()
    {
        HWND box = WaitForOwnedDialog(process_.dwProcessId, dialog_);
        if (!box)
        {
            ADD_FAILURE() << "no error box appeared";
            return {};
        }
        EXPECT_EQ(TextOf(box), L"Quorvel launcher");
        const std::wstring text = MessageBoxText(box);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); })) << "the error box stayed";
        Settle();
        return text;
    }

    bool Running() const
    {
        return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
    }

    std::vector<StandinStart> StartsAfterWaiting(std::size_t expected, DWORD patienceMs)
    {
        WaitFor([&] { return ReadStandinLog(logPath_).size() >= expected; }, patienceMs);
        return ReadStandinLog(logPath_);
    }

    // After the launcher has ended, allows a stray renderer time to show up in the log.
    std::vector<StandinStart> StartsAfterExit()
    {
        return StartsAfterWaiting(2, 1500);
    }

    std::wstring logPath_;
    std::wstring launcherFolder_;
    PROCESS_INFORMATION process_{};
    HWND dialog_ = nullptr;
};

} // namespace test
