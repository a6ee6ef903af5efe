// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// Many real launch cycles in a row: start the launcher, choose, press Launch, see the renderer
// start and the launcher end. Prints how many cycles ran, failed and hung, and the launcher's
// peak memory.   soak.exe [CYCLES]
#include "harness.h"
#include "resource.h"

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

namespace
{

const wchar_t* const Arguments[] = {L"640 480",  L"800 600",   L"1024 768",  L"1152 864",
                                    L"1280 800", L"1280 1024", L"1680 1020", L"1600 1200"};

enum class Outcome
{
    Passed,
    Failed,
    Hung,
};

// One cycle with the cycle's API and resolution; peak memory grows to the launcher's largest.
Outcome RunCycle(const std::wstring& folder, const std::wstring& log, int cycle, SIZE_T& peak,
                 std::wstring& problem)
{
    const int api = cycle % 3;
    const int resolution = (cycle / 3) % 8;
    PROCESS_INFORMATION process{};
    if (!harness::StartProgram(folder + harness::LauncherExe, folder, process))
    {
        problem = L"cannot start the launcher";
        return Outcome::Failed;
    }
    const std::size_t before = harness::ReadStandinLog(log).size();
    Outcome outcome = Outcome::Passed;
    HWND dialog = harness::WaitForLauncherDialog(process.dwProcessId);
    if (!dialog)
    {
        problem = L"no dialog";
        outcome = Outcome::Hung;
    }
    else
    {
        SendDlgItemMessageW(dialog, IDC_RENDER_API, CB_SETCURSEL, static_cast<WPARAM>(api), 0);
        SendDlgItemMessageW(dialog, IDC_RESOLUTION, CB_SETCURSEL, static_cast<WPARAM>(resolution),
                            0);
        PROCESS_MEMORY_COUNTERS memory{};
        memory.cb = sizeof memory;
        if (GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory))
            peak = std::max(peak, memory.PeakWorkingSetSize);
        PostMessageW(GetDlgItem(dialog, IDC_BTN_LAUNCH), BM_CLICK, 0, 0);
        if (WaitForSingleObject(process.hProcess, harness::PatienceMs) != WAIT_OBJECT_0)
        {
            problem = L"the launcher did not end";
            outcome = Outcome::Hung;
        }
        else if (GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory))
        {
            peak = std::max(peak, memory.PeakWorkingSetSize);
        }
    }
    if (outcome == Outcome::Hung)
        TerminateProcess(process.hProcess, 99);
    // Once the launcher and its renderers have ended, the log holds every start of the cycle.
    if (!harness::WaitForChildren(process.dwProcessId) && outcome == Outcome::Passed)
    {
        problem = L"the renderer did not end";
        outcome = Outcome::Hung;
    }
    if (outcome == Outcome::Passed)
    {
        DWORD status = 1;
        GetExitCodeProcess(process.hProcess, &status);
        const std::vector<harness::StandinStart> starts = harness::ReadStandinLog(log);
        const bool logged = starts.size() > before;
        const std::wstring expected = std::wstring(Arguments[resolution]) + L" 0 0 0";
        if (status != 0 || starts.size() != before + 1 ||
            starts.back().exe != folder + harness::Renderers[api] || starts.back().args != expected)
        {
            problem = L"exit status " + std::to_wstring(status) + L", " +
                      std::to_wstring(starts.size() - before) + L" renderer starts, the last: " +
                      (logged ? starts.back().exe + L" " + starts.back().args : L"none");
            outcome = Outcome::Failed;
        }
    }
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return outcome;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const int cycles = argc > 1 ? _wtoi(argv[1]) : 200;
    const std::wstring folder = harness::MakeTempFolder(L"soak");
    if (!harness::InstallLauncher(folder,
                                  {std::begin(harness::Renderers), std::end(harness::Renderers)}))
    {
        std::fputws(L"cannot install the launcher and its renderers\n", stderr);
        return 2;
    }
    const std::wstring log = folder + L"standin.log";
    SetEnvironmentVariableW(L"QUORVEL_STANDIN_LOG", log.c_str());
    SetEnvironmentVariableW(L"QUORVEL_STANDIN_EXIT", L"0");

    int failed = 0;
    int hung = 0;
    SIZE_T peak = 0;
    for (int cycle = 0; cycle < cycles; ++cycle)
    {
        std::wstring problem;
        const Outcome outcome = RunCycle(folder, log, cycle, peak, problem);
        failed += outcome == Outcome::Failed;
        hung += outcome == Outcome::Hung;
        if (outcome != Outcome::Passed)
            std::fwprintf(stderr, L"cycle %d: %ls\n", cycle + 1, problem.c_str());
    }
    std::wprintf(L"soak: %d cycles ran, %d failed, %d hung\n", cycles, failed, hung);
    std::wprintf(L"soak: launcher peak working set %lu KiB\n",
                 static_cast<unsigned long>(peak / 1024));
    return failed == 0 && hung == 0 ? 0 : 1;
}
