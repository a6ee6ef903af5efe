// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// A real launcher process for a test: installed with renderers (the stand-ins, or the samples for
// the renderers' test) into a folder of the test's making, started, its dialog found, and its end
// and its renderers' starts observed.
#pragma once

#include "harness.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test
{

using harness::Renderers;

class LauncherTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        logPath_ = harness::MakeTempFolder(L"log") + L"standin.log";
        DeleteFileW(logPath_.c_str());
        SetEnvironmentVariableW(L"QUORVEL_STANDIN_LOG", logPath_.c_str());
        SetEnvironmentVariableW(L"QUORVEL_STANDIN_EXIT", L"0");
    }

    void TearDown() override
    {
        EndRun();
    }

    // Ends the current launcher, if it still runs, and waits for the renderers it started, so
    // the next run starts afresh; the log is kept.
    void EndRun()
    {
        if (process_.hProcess)
        {
            if (Running())
                TerminateProcess(process_.hProcess, 99);
            EXPECT_TRUE(harness::WaitForChildren(process_.dwProcessId))
                << "a renderer of the launcher did not end";
            CloseHandle(process_.hProcess);
            CloseHandle(process_.hThread);
        }
        process_ = {};
        dialog_ = nullptr;
    }

    // Copies the launcher and the named renderers (stand-ins unless another folder is given)
    // into folder, which is made if need be.
    static void Install(const std::wstring& folder, const std::vector<std::wstring>& renderers,
                        const std::wstring& rendererFolder = harness::StandinFolder())
    {
        ASSERT_TRUE(harness::InstallLauncher(folder, renderers, rendererFolder))
            << "cannot install into folder";
    }

    // Starts the launcher in folder with the current folder cwd and waits for its dialog.
    void Start(const std::wstring& folder, const std::wstring& cwd)
    {
        launcherFolder_ = folder;
        const std::wstring exe = folder + harness::LauncherExe;
        ASSERT_TRUE(harness::StartProgram(exe, cwd, process_))
            << "cannot start " << exe.c_str() << " error " << GetLastError();
        dialog_ = harness::WaitForLauncherDialog(process_.dwProcessId);
        ASSERT_NE(dialog_, nullptr) << "the launcher's dialog did not appear";
    }

    void StartInstalled(const std::vector<std::wstring>& renderers = {Renderers[0], Renderers[1],
                                                                      Renderers[2]})
    {
        const std::wstring folder = harness::MakeTempFolder(L"app");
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

    // Picks the API row and the resolution index (-1 keeps the current one), sets the three
    // boxes and presses Launch, all by messages.
    void ChooseAndLaunch(int api, int resolution, UINT windowed, UINT vsync, UINT reference) const
    {
        if (api >= 0)
            SendItem(IDC_RENDER_API, CB_SETCURSEL, static_cast<WPARAM>(api));
        if (resolution >= 0)
            SendItem(IDC_RESOLUTION, CB_SETCURSEL, static_cast<WPARAM>(resolution));
        CheckDlgButton(dialog_, IDC_WINDOWED, windowed);
        CheckDlgButton(dialog_, IDC_VSYNC, vsync);
        CheckDlgButton(dialog_, IDC_REFERENCE_RASTERIZER, reference);
        PostMessageW(Item(IDC_BTN_LAUNCH), BM_CLICK, 0, 0);
    }

    // Waits until the dialog has handled everything posted to it before now.
    void Settle() const
    {
        harness::Settle(dialog_);
    }

    // The launcher's exit status once it has ended; a launcher that does not end fails.
    DWORD ExitStatus()
    {
        if (WaitForSingleObject(process_.hProcess, harness::PatienceMs) != WAIT_OBJECT_0)
        {
            std::wstring shown;
            for (HWND window : harness::DialogsOfProcess(process_.dwProcessId))
                shown += L"[" + harness::TextOf(window) + L"] " + harness::MessageBoxText(window);
            ADD_FAILURE() << "the launcher did not end; it shows: " << shown.c_str();
        }
        DWORD status = 12345;
        GetExitCodeProcess(process_.hProcess, &status);
        return status;
    }

    // The launcher's error box: its text, once the box has been found and dismissed with OK.
    std::wstring DismissErrorBox()
    {
        HWND box = harness::WaitForOwnedDialog(process_.dwProcessId, dialog_);
        if (!box)
        {
            ADD_FAILURE() << "no error box appeared";
            return {};
        }
        EXPECT_EQ(harness::TextOf(box), harness::LauncherTitle);
        const std::wstring text = harness::MessageBoxText(box);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(harness::WaitFor([&] { return !IsWindow(box); })) << "the error box stayed";
        Settle();
        return text;
    }

    bool Running() const
    {
        return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
    }

    // Every start in the log, final: the launcher has ended, so it starts no more, and every
    // renderer it started has ended, so each has written its line.
    std::vector<harness::StandinStart> Starts()
    {
        if (process_.hProcess)
        {
            EXPECT_FALSE(Running()) << "the launcher still runs; its starts are not final";
            EXPECT_TRUE(harness::WaitForChildren(process_.dwProcessId))
                << "a renderer of the launcher did not end";
        }
        return harness::ReadStandinLog(logPath_);
    }

    // The launcher has ended with 0 after starting just the one renderer, from folder, in
    // folder, with the arguments given.
    void ExpectOneStart(const std::wstring& folder, const wchar_t* renderer,
                        const wchar_t* arguments)
    {
        EXPECT_EQ(ExitStatus(), 0u);
        EXPECT_FALSE(IsWindow(dialog_));
        const std::vector<harness::StandinStart> starts = Starts();
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].exe, folder + renderer);
        EXPECT_EQ(starts[0].cwd + L"\\", folder);
        EXPECT_EQ(starts[0].args, arguments);
    }

    std::wstring logPath_;
    std::wstring launcherFolder_;
    PROCESS_INFORMATION process_{};
    HWND dialog_ = nullptr;
};

} // namespace test
