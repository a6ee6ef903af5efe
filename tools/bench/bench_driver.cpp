// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// Times dialog programs under Wine: (a) from CreateProcessW to a visible dialog of the process,
// (b) from the Launch click to the stand-in renderer having logged and the program having ended.
// Runs of the programs alternate, so slow drifts of the machine touch all of them alike. The
// launcher is compared with each baseline: a one-button dialog (what its controls cost) and the
// same program with the launcher's own dialog template (what the launcher's code costs).
//   bench_driver [--launcher EXE] [--bare EXE] [--template EXE] [--runs N] [--warmup N]
//                [--poll MS] [--output FILE]

#include "bench_stats.h"
#include "harness.h"
#include "resource.h"

#include "text.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

namespace
{

using bench::Format;
using bench::Milliseconds;
using bench::Now;

constexpr int DefaultRuns = 30;
constexpr int DefaultWarmup = 3;
// A step that takes this long has failed; the bench stops rather than hang.
using harness::PatienceMs;
constexpr DWORD DefaultPollMs = 1;
// Lets Wine finish tearing down the last run's windows before the next run starts.
constexpr DWORD SettleMs = 20;

struct Program
{
    const char* label;
    std::wstring path;
    std::vector<double> startToVisible;
    std::vector<double> launchToDone;
};

struct Bench
{
    std::wstring logPath;
    // The stand-in's first start; every later run of every program must start the same.
    std::optional<harness::StandinStart> expectedStart;
    std::string error;
    DWORD pollMs = DefaultPollMs;
    // How long one look for the dialog takes and how often it happens: the resolution of (a).
    LONGLONG lookTicks = 0;
    LONGLONG waitTicks = 0;
    long long looks = 0;
};

// One start, click and end of a program; false with bench.error set when a step failed.
bool RunOnce(Bench& bench, Program& program, bool record)
{
    PROCESS_INFORMATION process{};
    const LONGLONG started = Now();
    if (!harness::StartProgram(program.path, harness::FolderOf(program.path), process))
    {
        bench.error =
            Format("%s: CreateProcessW failed with error %lu", program.label, GetLastError());
        return false;
    }
    CloseHandle(process.hThread);

    auto fail = [&](const std::string& why)
    {
        bench.error = std::string(program.label) + ": " + why;
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, PatienceMs);
        harness::WaitForChildren(process.dwProcessId);
        CloseHandle(process.hProcess);
        return false;
    };

    HWND dialog = nullptr;
    LONGLONG visible = 0;
    for (;;)
    {
        const LONGLONG pollStart = Now();
        const std::vector<HWND> dialogs = harness::DialogsOfProcess(process.dwProcessId);
        visible = Now();
        bench.lookTicks += visible - pollStart;
        ++bench.looks;
        if (!dialogs.empty())
        {
            dialog = dialogs.front();
            bench.waitTicks += visible - started;
            break;
        }
        if (Milliseconds(started, visible) > PatienceMs)
            return fail("no visible dialog appeared");
        if (WaitForSingleObject(process.hProcess, bench.pollMs) == WAIT_OBJECT_0)
            return fail("the program ended before showing its dialog");
    }

    const HWND button = GetDlgItem(dialog, IDC_BTN_LAUNCH);
    if (!button)
        return fail(Format("the dialog has no control %d", IDC_BTN_LAUNCH));
    const std::size_t startsBefore = harness::ReadStandinLog(bench.logPath).size();
    const ULONGLONG logSizeBefore = harness::FileSize(bench.logPath);
    const LONGLONG clicked = Now();
    PostMessageW(button, BM_CLICK, 0, 0);

    bool logged = false;
    bool exited = false;
    LONGLONG done = 0;
    for (;;)
    {
        logged = logged || harness::FileSize(bench.logPath) > logSizeBefore;
        exited = exited || WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0;
        done = Now();
        if (logged && exited)
            break;
        if (Milliseconds(clicked, done) > PatienceMs)
        {
            return fail(!logged ? "the renderer did not start after the click"
                                : "the program did not end after starting the renderer");
        }
        if (exited)
            Sleep(bench.pollMs);
        else
            WaitForSingleObject(process.hProcess, bench.pollMs);
    }

    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    // With the program and its renderers ended, the log holds every start of this run.
    const bool childrenEnded = harness::WaitForChildren(process.dwProcessId);
    CloseHandle(process.hProcess);
    if (exitCode != 0)
    {
        bench.error = Format("%s: ended with status %lu", program.label, exitCode);
        return false;
    }
    if (!childrenEnded)
    {
        bench.error = std::string(program.label) + ": the renderer did not end";
        return false;
    }

    const std::vector<harness::StandinStart> starts = harness::ReadStandinLog(bench.logPath);
    if (starts.size() != startsBefore + 1)
    {
        bench.error = Format("%s: expected one renderer start, the log got %d", program.label,
                             static_cast<int>(starts.size() - startsBefore));
        return false;
    }
    const harness::StandinStart& start = starts.back();
    if (!bench.expectedStart)
        bench.expectedStart = start;
    else if (start.exe != bench.expectedStart->exe || start.cwd != bench.expectedStart->cwd ||
             start.args != bench.expectedStart->args ||
             start.cmdline != bench.expectedStart->cmdline)
    {
        const auto describe = [](const harness::StandinStart& s)
        { return ToUtf8(s.cmdline + L" in " + s.cwd); };
        bench.error = std::string(program.label) +
                      ": started the renderer differently from the first run:\n  first: " +
                      describe(*bench.expectedStart) + "\n  now:   " + describe(start);
        return false;
    }

    if (record)
    {
        program.startToVisible.push_back(Milliseconds(started, visible));
        program.launchToDone.push_back(Milliseconds(clicked, done));
    }
    Sleep(SettleMs);
    return true;
}

std::string Report(const Bench& bench, const std::vector<Program>& programs, int runs, int warmup)
{
    std::string text;
    text += Format("Launch latency, %s, %s\n", bench::LocalTimeText().c_str(),
                   bench::WineVersion().c_str());
    text +=
        Format("%d measured runs per program after %d warm-up runs each, programs alternating\n",
               runs, warmup);
    text += "(a) start-to-visible: CreateProcessW until a visible #32770 window of the process\n";
    text += Format("(b) launch-to-done:   BM_CLICK on control %d until the stand-in renderer has\n"
                   "                      logged and the program has ended\n",
                   IDC_BTN_LAUNCH);
    for (const Program& program : programs)
        text += Format("%-9s %s\n", program.label, ToUtf8(program.path).c_str());
    text += "\n";
    text += Format("%-9s %-22s %8s %8s %8s %8s %8s %8s\n", "program", "figure (ms)", "median",
                   "min", "max", "Q1", "Q3", "IQR");
    std::vector<std::pair<bench::Summary, bench::Summary>> summaries;
    for (const Program& program : programs)
    {
        const bench::Summary a = bench::Summarize(program.startToVisible);
        const bench::Summary b = bench::Summarize(program.launchToDone);
        for (const auto& [name, s] :
             {std::pair{"(a) start-to-visible", a}, std::pair{"(b) launch-to-done", b}})
        {
            text += Format("%-9s %-22s %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f\n", program.label, name,
                           s.median, s.min, s.max, s.q1, s.q3, s.q3 - s.q1);
        }
        summaries.emplace_back(a, b);
    }
    // The first program against each of the others.
    if (programs.size() > 1)
        text += "\n";
    for (std::size_t k = 1; k < programs.size(); ++k)
    {
        text += Format("ratio %s/%s of the medians: (a) %.2f   (b) %.2f\n", programs[0].label,
                       programs[k].label, summaries[0].first.median / summaries[k].first.median,
                       summaries[0].second.median / summaries[k].second.median);
    }
    const double looks = bench.looks ? static_cast<double>(bench.looks) : 1.0;
    text += Format("\ntimer: QueryPerformanceCounter at %.3f MHz; the dialog was looked for every "
                   "%.2f ms\n(one look %.2f ms, then a %lu ms wait), the end every %lu ms\n",
                   static_cast<double>(bench::TicksPerSecond()) / 1e6,
                   Milliseconds(0, bench.waitTicks) / looks,
                   Milliseconds(0, bench.lookTicks) / looks, bench.pollMs, bench.pollMs);
    return text;
}

int Usage()
{
    std::fputs("usage: bench_driver [--launcher EXE] [--bare EXE] [--template EXE] [--runs N] "
               "[--warmup N] [--poll MS] [--output FILE]\n",
               stderr);
    return 2;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    // Plain \n on stdout, like the file.
    _setmode(_fileno(stdout), _O_BINARY);

    std::vector<Program> programs;
    std::wstring launcherPath;
    std::wstring barePath;
    std::wstring templatePath;
    std::wstring outputPath;
    int runs = DefaultRuns;
    int warmup = DefaultWarmup;
    long pollMs = DefaultPollMs;
    for (int i = 1; i < argc; ++i)
    {
        const std::wstring option = argv[i];
        if (i + 1 >= argc)
            return Usage();
        const wchar_t* value = argv[++i];
        if (option == L"--launcher")
            launcherPath = harness::FullPath(value);
        else if (option == L"--bare")
            barePath = harness::FullPath(value);
        else if (option == L"--template")
            templatePath = harness::FullPath(value);
        else if (option == L"--output")
            outputPath = value;
        else if (option == L"--runs")
            runs = static_cast<int>(std::wcstol(value, nullptr, 10));
        else if (option == L"--warmup")
            warmup = static_cast<int>(std::wcstol(value, nullptr, 10));
        else if (option == L"--poll")
            pollMs = std::wcstol(value, nullptr, 10);
        else
            return Usage();
    }
    if (!launcherPath.empty())
        programs.push_back({"launcher", launcherPath, {}, {}});
    if (!barePath.empty())
        programs.push_back({"bare", barePath, {}, {}});
    if (!templatePath.empty())
        programs.push_back({"template", templatePath, {}, {}});
    if (programs.empty() || runs < 1 || warmup < 0 || pollMs < 0 || pollMs > 1000)
        return Usage();

    Bench bench;
    bench.pollMs = static_cast<DWORD>(pollMs);
    wchar_t temp[MAX_PATH + 1] = L"";
    GetTempPathW(MAX_PATH + 1, temp);
    bench.logPath =
        std::wstring(temp) + L"quorvel-bench-" + std::to_wstring(GetCurrentProcessId()) + L".log";
    DeleteFileW(bench.logPath.c_str());
    // Inherited by the program and by the renderer it starts; the renderer ends at once.
    SetEnvironmentVariableW(L"QUORVEL_STANDIN_LOG", bench.logPath.c_str());
    SetEnvironmentVariableW(L"QUORVEL_STANDIN_EXIT", L"0");

    for (int round = 0; round < warmup + runs; ++round)
    {
        const bool record = round >= warmup;
        std::fprintf(stderr, "\r%s %d/%d ", record ? "run" : "warm-up",
                     record ? round - warmup + 1 : round + 1, record ? runs : warmup);
        // Every other round in reverse order, so no program always follows the other.
        for (std::size_t k = 0; k < programs.size(); ++k)
        {
            Program& program = programs[round % 2 == 0 ? k : programs.size() - 1 - k];
            if (!RunOnce(bench, program, record))
            {
                std::fprintf(stderr, "\nbench_driver: %s\n", bench.error.c_str());
                DeleteFileW(bench.logPath.c_str());
                return 1;
            }
        }
    }
    std::fputs("\n", stderr);
    DeleteFileW(bench.logPath.c_str());

    const std::string report = Report(bench, programs, runs, warmup);
    return bench::PrintReport(report, outputPath);
}
