// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// Times each sample renderer against a minimal program of the same API under Wine, in
// interleaved rounds, windowed at 800x600 and 1920x1080 with vsync 0 and 1. Per start: the
// window visible and the first frame drawn, frames and the process's CPU over a stretch, memory,
// then either WM_CLOSE to the end of the process, or a minimised stretch, a restore and the same.
// Prints each figure's medians with their spread and the renderer / baseline ratios.
//   renderer_bench [--renderers DIR] [--baselines DIR] [--rounds N] [--warmup N]
//                  [--stretch MS] [--poll MS] [--api OpenGL|Direct3D9|Direct3D10]
//                  [--output FILE]

#include "bench_stats.h"
#include "harness.h"
#include "minimal_program.h"

#include "text.h"

#include <fcntl.h>
#include <io.h>
#include <psapi.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace
{

using bench::Format;
using bench::Milliseconds;
using bench::Now;

constexpr int DefaultRounds = 15;
constexpr int DefaultWarmup = 1;
constexpr DWORD DefaultStretchMs = 400;
constexpr DWORD DefaultPollMs = 1;
// A close may take many seconds (frames queued while minimised); longer than this is a hang,
// and the process is ended so the bench goes on.
constexpr DWORD CloseLimitMs = 60000;
// Lets the window manager finish a minimise or restore before a stretch begins.
constexpr DWORD SettleMs = 100;
// Lets Wine finish tearing down the last process before the next one starts.
constexpr DWORD BetweenStartsMs = 50;

// The renderer's name is the contract's (a literal, so its data ends in a terminator).
struct Api
{
    const char* label;
    const wchar_t* renderer;
    const wchar_t* baseline;
};

constexpr Api Apis[] = {
    {"OpenGL", OpenGlRendererFile.data(), L"minimal_OGL.exe"},
    {"Direct3D9", Direct3D9RendererFile.data(), L"minimal_D3D9.exe"},
    {"Direct3D10", Direct3D10RendererFile.data(), L"minimal_D3D10.exe"},
};

struct Case
{
    int width;
    int height;
    int vsync;
};

constexpr Case Cases[] = {{800, 600, 0}, {800, 600, 1}, {1920, 1080, 0}, {1920, 1080, 1}};

enum Measure : std::size_t
{
    Visible,
    FirstFrame,
    FrameTime,
    CpuPerFrame,
    PeakWorkingSet,
    PrivateBytes,
    CloseVisible,
    CpuMinimised,
    CloseMinimised,
    MeasureCount
};

struct MeasureInfo
{
    const char* name;
    const char* unit;
    bool ratio; // false: the baseline's figure may be 0, so both are shown instead
};

constexpr std::array<MeasureInfo, MeasureCount> Measures = {{
    {"start to window visible", "ms", true},
    {"start to first frame", "ms", true},
    {"frame time (vsync 0)", "ms", true},
    {"process CPU per frame", "ms", true},
    {"peak working set", "MiB", true},
    {"private memory", "MiB", true},
    {"WM_CLOSE to end, visible", "ms", true},
    {"CPU while minimised", "cores", false},
    {"WM_CLOSE to end, after minimise", "ms", true},
}};

constexpr double Missing = std::numeric_limits<double>::quiet_NaN();

enum class Ending
{
    Visible,
    AfterMinimise,
};

// One program's figures over the rounds: per measure, one value per start in round order (NaN
// where that start did not take it), so the renderer's k-th value pairs with the baseline's.
struct Figures
{
    std::array<std::vector<double>, MeasureCount> values;
};

struct Bench
{
    std::wstring rendererFolder;
    std::wstring baselineFolder;
    DWORD stretchMs = DefaultStretchMs;
    DWORD pollMs = DefaultPollMs;
    UINT frameCountMessage = 0;
    // Per API: true once its renderer answered the frame count, so both sides are counted so.
    std::array<std::optional<bool>, std::size(Apis)> countedByProgram;
    // The baselines count their own frames: how many pulses each of their frames got.
    std::vector<double> pulsesPerFrame;
    int closeTimeouts = 0;
    int starts = 0;
    int startsSeenByLinux = 0; // whose CPU and private memory came from /proc
    std::string error;
};

double CpuMilliseconds(HANDLE process)
{
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user))
        return Missing;
    const auto ticks = [](const FILETIME& t)
    { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;
}

// The numbered entries of a /proc folder.
std::vector<std::wstring> ProcEntries(const std::wstring& folder)
{
    std::vector<std::wstring> entries;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return entries;
    do
    {
        if (found.cFileName[0] >= L'0' && found.cFileName[0] <= L'9')
            entries.emplace_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return entries;
}

// The n-th field of a Linux process's stat (1 is the id), counted after the parenthesised name,
// which may hold spaces; 0 when missing.
unsigned long long StatField(const std::string& stat, int n)
{
    std::size_t at = stat.rfind(')');
    if (at == std::string::npos || n < 3)
        return 0;
    // The space before field 3 follows the name; each later field is one more space on.
    at = at + 1;
    for (int field = 3; field < n && at != std::string::npos; ++field)
        at = stat.find(' ', at + 1);
    return at == std::string::npos ? 0 : std::strtoull(stat.c_str() + at + 1, nullptr, 10);
}

// Under Wine, every Windows process is a Linux process named after its file (15 characters at
// most, as Linux keeps them) with the Linux environment of the Wine session that started it: its
// /proc folder is the newest of that name and this session's prefix, since the bench runs one
// program at a time (another session's renderers on the machine have their own prefix). Empty
// when there is no /proc, as on Windows.
std::wstring LinuxProcessOf(const std::wstring& exe)
{
    const std::wstring name = exe.substr(exe.find_last_of(L"\\/") + 1).substr(0, 15);
    const std::string wantedName(name.begin(), name.end());
    const std::string prefix = ToUtf8(L"WINEPREFIX=" + harness::EnvironmentVariable(L"WINEPREFIX"));
    std::wstring newest;
    unsigned long long newestStart = 0;
    for (const std::wstring& pid : ProcEntries(L"Z:\\proc"))
    {
        const std::wstring folder = L"Z:\\proc\\" + pid;
        std::string comm = harness::ReadFileBytes(folder + L"\\comm");
        while (!comm.empty() && comm.back() == '\n')
            comm.pop_back();
        if (comm != wantedName)
            continue;
        // NUL-separated NAME=value entries; an ended process has none.
        const std::string environment = '\0' + harness::ReadFileBytes(folder + L"\\environ");
        if (environment.find('\0' + prefix + '\0') == std::string::npos)
            continue;
        const unsigned long long started =
            StatField(harness::ReadFileBytes(folder + L"\\stat"), 22);
        if (newest.empty() || started > newestStart)
        {
            newest = folder;
            newestStart = started;
        }
    }
    return newest;
}

// The CPU time of a Linux process so far, its threads' ended or not: user and system time in
// clock ticks of 10 ms.
double LinuxCpuMilliseconds(const std::wstring& folder)
{
    const std::string stat = harness::ReadFileBytes(folder + L"\\stat");
    if (stat.empty())
        return Missing;
    return static_cast<double>(StatField(stat, 14) + StatField(stat, 15)) * 10.0;
}

// A "Key:   N kB" line of a Linux process's status, in MiB; NaN when missing.
double LinuxStatusMiB(const std::string& status, const char* key)
{
    const std::size_t at = status.find(std::string(key) + ":");
    if (at == std::string::npos)
        return Missing;
    return static_cast<double>(
               std::strtoull(status.c_str() + at + std::strlen(key) + 1, nullptr, 10)) /
           1024.0;
}

// Waits up to limitMs for the condition, looking every pollMs; false when it did not come.
template <typename Condition> bool Await(DWORD limitMs, DWORD pollMs, Condition condition)
{
    const LONGLONG start = Now();
    while (!condition())
    {
        if (Milliseconds(start, Now()) > limitMs)
            return false;
        Sleep(pollMs);
    }
    return true;
}

// The frames a program answers it has presented; 0 when it does not count them.
LRESULT AskFrameCount(const Bench& bench, HWND window)
{
    DWORD_PTR frames = 0;
    if (!SendMessageTimeoutW(window, bench.frameCountMessage, 0, 0, SMTO_NORMAL, 2000, &frames))
        return 0;
    return static_cast<LRESULT>(frames);
}

// One start of a program; its figures are appended to figures (NaN where not taken). False with
// bench.error set when a step failed.
class Start
{
  public:
    Start(Bench& bench, std::size_t api, const std::wstring& exe, const Case& c, Ending ending)
        : bench_(bench), api_(api), exe_(exe), case_(c), ending_(ending)
    {
        taken_.fill(Missing);
    }
    Start(const Start&) = delete;
    Start& operator=(const Start&) = delete;
    ~Start()
    {
        if (process_.hProcess != nullptr)
        {
            TerminateProcess(process_.hProcess, 1);
            WaitForSingleObject(process_.hProcess, harness::PatienceMs);
            CloseHandle(process_.hProcess);
        }
        DeleteFileW(logPath_.c_str());
    }

    bool Run(Figures& figures, bool isRenderer)
    {
        const bool ran = Launch() && Stretch(isRenderer) && End();
        for (std::size_t m = 0; m < MeasureCount; ++m)
            figures.values[m].push_back(taken_[m]);
        return ran;
    }

  private:
    bool Fail(const std::string& why)
    {
        bench_.error = ToUtf8(exe_) + " " + Arguments() + ": " + why;
        const std::string log = harness::ReadFileBytes(logPath_);
        if (!log.empty())
            bench_.error += "\n  its log: " + log;
        return false;
    }

    std::string Arguments() const
    {
        return Format("%d %d 0 %d 0", case_.width, case_.height, case_.vsync);
    }

    struct Usage
    {
        double cpuMs;
        LONGLONG at; // the middle of the reading
    };

    // The process's CPU time so far: Linux's count of all its threads under Wine, whose
    // GetProcessTimes of another process misses most of it; GetProcessTimes elsewhere.
    Usage ReadUsage() const
    {
        const LONGLONG before = Now();
        const double cpu =
            linux_.empty() ? CpuMilliseconds(process_.hProcess) : LinuxCpuMilliseconds(linux_);
        return {cpu, before + (Now() - before) / 2};
    }

    static double Cores(const Usage& from, const Usage& to)
    {
        return (to.cpuMs - from.cpuMs) / Milliseconds(from.at, to.at);
    }

    bool Ended() const
    {
        return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0;
    }

    // From CreateProcessW to a visible window and to the first frame: the first frame-count
    // answer of 1 or more where the renderer counts, else the log line after its drawing.
    bool Launch()
    {
        const bool counted = bench_.countedByProgram[api_].value_or(false);
        wchar_t temp[MAX_PATH + 1] = L"";
        GetTempPathW(MAX_PATH + 1, temp);
        logPath_ = std::wstring(temp) + L"quorvel-renderer-bench-" +
                   std::to_wstring(GetCurrentProcessId()) + L"-" +
                   std::to_wstring(++bench_.starts) + L".log";
        DeleteFileW(logPath_.c_str());
        // Where the frames are counted the test channel stays off, so it costs nothing.
        SetEnvironmentVariableW(L"QUORVEL_RENDERER_LOG", counted ? nullptr : logPath_.c_str());
        const std::string text = Arguments();
        const std::wstring arguments(text.begin(), text.end());

        const LONGLONG started = Now();
        if (!harness::StartProgram(exe_, harness::FolderOf(exe_), process_, arguments))
            return Fail(Format("CreateProcessW failed with error %lu", GetLastError()));
        CloseHandle(process_.hThread);
        std::optional<LONGLONG> visible;
        std::optional<LONGLONG> drawn;
        for (;;)
        {
            if (!visible && (window_ = harness::VisibleWindowOf(process_.dwProcessId)) != nullptr)
            {
                visible = Now();
                if (harness::ClassOf(window_) == L"#32770")
                    return Fail("it shows a box: " + ToUtf8(harness::MessageBoxText(window_)));
            }
            if (!drawn && (counted ? visible && AskFrameCount(bench_, window_) > 0
                                   : harness::FileSize(logPath_) > 0))
                drawn = Now();
            if (visible && drawn)
                break;
            if (Milliseconds(started, Now()) > harness::PatienceMs)
                return Fail(visible ? "no first frame came" : "no window appeared");
            if (WaitForSingleObject(process_.hProcess, bench_.pollMs) == WAIT_OBJECT_0)
            {
                DWORD status = 0;
                GetExitCodeProcess(process_.hProcess, &status);
                return Fail(Format("ended with status %lu before its first frame", status));
            }
        }
        RECT client{};
        GetClientRect(window_, &client);
        if (client.right != case_.width || client.bottom != case_.height)
            return Fail(Format("its client area is %ldx%ld", client.right, client.bottom));
        taken_[Visible] = Milliseconds(started, *visible);
        taken_[FirstFrame] = Milliseconds(started, *drawn);
        linux_ = LinuxProcessOf(exe_);
        bench_.startsSeenByLinux += linux_.empty() ? 0 : 1;
        return true;
    }

    // Frames and CPU over a visible stretch; then the memory.
    bool Stretch(bool isRenderer)
    {
        std::optional<bool>& byProgram = bench_.countedByProgram[api_];
        if (!byProgram)
            byProgram = isRenderer && AskFrameCount(bench_, window_) > 0;
        if (!isRenderer && !*byProgram && AskFrameCount(bench_, window_) == 0)
            return Fail("it does not answer the frame-count message");
        const LRESULT countBefore = AskFrameCount(bench_, window_);
        const Usage usageBefore = ReadUsage();
        const LONGLONG from = Now();
        long long pulses = 0;
        if (*byProgram)
        {
            if (WaitForSingleObject(process_.hProcess, bench_.stretchMs) == WAIT_OBJECT_0)
                return Fail("ended during the stretch");
        }
        else
        {
            // Each WM_NULL is answered at the program's next look at its messages, once a frame.
            while (Milliseconds(from, Now()) < bench_.stretchMs)
            {
                DWORD_PTR result = 0;
                if (!SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, harness::PatienceMs,
                                         &result))
                    return Fail("it did not answer a message for 20 s");
                ++pulses;
            }
        }
        const LONGLONG to = Now();
        const Usage usageAfter = ReadUsage();
        const LRESULT countAfter = AskFrameCount(bench_, window_);
        const double counted = static_cast<double>(countAfter - countBefore);
        const double frames = *byProgram ? counted : static_cast<double>(pulses);
        if (!*byProgram && !isRenderer && counted > 0)
            bench_.pulsesPerFrame.push_back(static_cast<double>(pulses) / counted);
        if (frames < 1)
            return Fail("it drew no frame during the stretch");
        if (case_.vsync == 0)
            taken_[FrameTime] = Milliseconds(from, to) / frames;
        taken_[CpuPerFrame] = Cores(usageBefore, usageAfter) * Milliseconds(from, to) / frames;

        PROCESS_MEMORY_COUNTERS_EX memory{};
        memory.cb = sizeof memory;
        if (!GetProcessMemoryInfo(process_.hProcess,
                                  reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                                  sizeof memory))
            return Fail(Format("GetProcessMemoryInfo failed with error %lu", GetLastError()));
        taken_[PeakWorkingSet] = static_cast<double>(memory.PeakWorkingSetSize) / (1 << 20);
        taken_[PrivateBytes] = static_cast<double>(memory.PrivateUsage) / (1 << 20);
        // Wine leaves PrivateUsage at 0: Linux's anonymous resident and swapped memory is it.
        if (memory.PrivateUsage == 0 && !linux_.empty())
        {
            const std::string status = harness::ReadFileBytes(linux_ + L"\\status");
            const double swapped = LinuxStatusMiB(status, "VmSwap");
            taken_[PrivateBytes] =
                LinuxStatusMiB(status, "RssAnon") + (std::isnan(swapped) ? 0.0 : swapped);
        }
        return true;
    }

    bool PostAndAwaitIconic(WPARAM command, bool iconic)
    {
        PostMessageW(window_, WM_SYSCOMMAND, command, 0);
        return Await(harness::PatienceMs, bench_.pollMs,
                     [&] { return (IsIconic(window_) != FALSE) == iconic || Ended(); }) &&
               !Ended();
    }

    // WM_CLOSE to the end of the process, visible or after a minimised stretch.
    bool End()
    {
        if (ending_ == Ending::AfterMinimise)
        {
            if (!PostAndAwaitIconic(SC_MINIMIZE, true))
                return Fail("it was not minimised");
            Sleep(SettleMs);
            const Usage before = ReadUsage();
            if (WaitForSingleObject(process_.hProcess, bench_.stretchMs) == WAIT_OBJECT_0)
                return Fail("ended while minimised");
            taken_[CpuMinimised] = Cores(before, ReadUsage());
            if (!PostAndAwaitIconic(SC_RESTORE, false))
                return Fail("it was not restored");
        }
        const Measure measure = ending_ == Ending::Visible ? CloseVisible : CloseMinimised;
        const LONGLONG asked = Now();
        PostMessageW(window_, WM_CLOSE, 0, 0);
        const DWORD waited = WaitForSingleObject(process_.hProcess, CloseLimitMs);
        const LONGLONG ended = Now();
        if (waited != WAIT_OBJECT_0)
        {
            // Counted at the limit, so the hang shows in the figures; the bench goes on.
            ++bench_.closeTimeouts;
            taken_[measure] = CloseLimitMs;
            return true;
        }
        taken_[measure] = Milliseconds(asked, ended);
        DWORD status = 0;
        GetExitCodeProcess(process_.hProcess, &status);
        CloseHandle(process_.hProcess);
        process_.hProcess = nullptr;
        if (status != 0)
            return Fail(Format("ended with status %lu after WM_CLOSE", status));
        return true;
    }

    Bench& bench_;
    std::size_t api_;
    std::wstring exe_;
    Case case_;
    Ending ending_;
    std::wstring logPath_;
    std::wstring linux_; // the process's /proc folder under Wine
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
    std::array<double, MeasureCount> taken_{};
};

// The figures of one API and case: the renderer's and its baseline's.
struct Pair
{
    std::size_t api;
    Case c;
    Figures renderer;
    Figures baseline;
};

std::vector<double> Taken(const std::vector<double>& values)
{
    std::vector<double> taken;
    for (double value : values)
    {
        if (!std::isnan(value))
            taken.push_back(value);
    }
    return taken;
}

// The renderer / baseline ratio of each start's pair of values.
std::vector<double> PairedRatios(const std::vector<double>& renderer,
                                 const std::vector<double>& baseline)
{
    std::vector<double> ratios;
    for (std::size_t k = 0; k < renderer.size() && k < baseline.size(); ++k)
    {
        if (!std::isnan(renderer[k]) && !std::isnan(baseline[k]) && baseline[k] > 0)
            ratios.push_back(renderer[k] / baseline[k]);
    }
    return ratios;
}

std::string CaseText(const Case& c)
{
    return Format("%dx%d vsync %d", c.width, c.height, c.vsync);
}

// "median (IQR as a share of the median)".
std::string MedianText(const bench::Summary& s, const char* unit)
{
    const double spread = s.median != 0 ? 100.0 * (s.q3 - s.q1) / s.median : 0.0;
    const int digits = std::string(unit) == "cores" || s.median < 10 ? 2 : 1;
    return Format("%.*f %s (IQR %.0f%%)", digits, s.median, unit, spread);
}

std::string Report(const Bench& bench, const std::vector<Pair>& pairs, int rounds, int warmup)
{
    std::string text;
    text += Format("Renderer bench, %s, %s\n", bench::LocalTimeText().c_str(),
                   bench::WineVersion().c_str());
    text += Format("%d measured rounds after %d warm-up; each round starts every API and case "
                   "once, the renderer\nand its minimal program alternating; the starts of even "
                   "rounds end visible, of odd ones after\na minimise; %lu ms stretches\n",
                   rounds, warmup, bench.stretchMs);
    text += "start: CreateProcessW; visible: a visible top-level window of the process; first "
            "frame: where\nthe renderer counts its frames, the first count of 1 or more it "
            "answers, with the test channel\noff; else the line QUORVEL_RENDERER_LOG gets after "
            "the first frame's drawing, before its Present\n";
    for (std::size_t a = 0; a < std::size(Apis); ++a)
    {
        if (!bench.countedByProgram[a])
            continue;
        text += Format("%s frames counted by %s\n", Apis[a].label,
                       *bench.countedByProgram[a]
                           ? "the programs themselves (the frame-count message)"
                           : "pulses: WM_NULL sent one at a time, one answer per frame");
    }
    if (!bench.pulsesPerFrame.empty())
    {
        const bench::Summary p = bench::Summarize(bench.pulsesPerFrame);
        text += Format("pulses per frame the baselines counted themselves: median %.3f, Q1 %.3f, "
                       "Q3 %.3f\n",
                       p.median, p.q1, p.q3);
    }
    text += Format("CPU: %s; peak working set: GetProcessMemoryInfo; private memory: %s\n",
                   bench.startsSeenByLinux == bench.starts
                       ? "Linux's user and system time of the process (stat)"
                       : "GetProcessTimes, or Linux's stat where Wine's process was found",
                   bench.startsSeenByLinux == bench.starts
                       ? "Linux's RssAnon + VmSwap (Wine gives no PrivateUsage)"
                       : "PrivateUsage, or Linux's RssAnon + VmSwap");
    text += Format("WM_CLOSE waits at most %lu s: %d closes took longer and count as %lu s\n",
                   CloseLimitMs / 1000, bench.closeTimeouts, CloseLimitMs / 1000);

    for (std::size_t a = 0; a < std::size(Apis); ++a)
    {
        bool any = false;
        for (const Pair& pair : pairs)
            any = any || pair.api == a;
        if (!any)
            continue;
        text += Format("\n%s: %s against %s\n", Apis[a].label, ToUtf8(Apis[a].renderer).c_str(),
                       ToUtf8(Apis[a].baseline).c_str());
        text += Format("  %-32s %-20s %-24s %-24s %s\n", "figure", "case", "renderer median",
                       "baseline median", "ratio [Q1-Q3 of paired]");
        for (std::size_t m = 0; m < MeasureCount; ++m)
        {
            for (const Pair& pair : pairs)
            {
                if (pair.api != a)
                    continue;
                const std::vector<double> r = Taken(pair.renderer.values[m]);
                const std::vector<double> b = Taken(pair.baseline.values[m]);
                if (r.empty() || b.empty())
                    continue;
                const bench::Summary rs = bench::Summarize(r);
                const bench::Summary bs = bench::Summarize(b);
                std::string ratio = "-";
                if (Measures[m].ratio && bs.median > 0)
                {
                    const bench::Summary paired = bench::Summarize(
                        PairedRatios(pair.renderer.values[m], pair.baseline.values[m]));
                    ratio = Format("%.2f [%.2f-%.2f]", rs.median / bs.median, paired.q1, paired.q3);
                }
                text += Format("  %-32s %-20s %-24s %-24s %s\n", Measures[m].name,
                               CaseText(pair.c).c_str(), MedianText(rs, Measures[m].unit).c_str(),
                               MedianText(bs, Measures[m].unit).c_str(), ratio.c_str());
            }
        }
    }

    // Per API, the range over the cases, as docs/performance.md's table gives it.
    text += "\nSummary, renderer / baseline, the range of the ratio of medians over the cases\n";
    text += Format("  %-32s", "figure");
    for (const Api& api : Apis)
        text += Format(" %-22s", api.label);
    text += "\n";
    for (std::size_t m = 0; m < MeasureCount; ++m)
    {
        text += Format("  %-32s", Measures[m].name);
        for (std::size_t a = 0; a < std::size(Apis); ++a)
        {
            double low = std::numeric_limits<double>::max();
            double high = std::numeric_limits<double>::lowest();
            double lowB = low;
            double highB = high;
            for (const Pair& pair : pairs)
            {
                const std::vector<double> r = Taken(pair.renderer.values[m]);
                const std::vector<double> b = Taken(pair.baseline.values[m]);
                if (pair.api != a || r.empty() || b.empty())
                    continue;
                const double rm = bench::Summarize(r).median;
                const double bm = bench::Summarize(b).median;
                const double value = Measures[m].ratio ? (bm > 0 ? rm / bm : Missing) : rm;
                if (std::isnan(value))
                    continue;
                low = std::min(low, value);
                high = std::max(high, value);
                lowB = std::min(lowB, bm);
                highB = std::max(highB, bm);
            }
            if (low > high)
                text += Format(" %-22s", "-");
            else if (Measures[m].ratio)
                text += Format(" %-22s", Format("%.2f-%.2f", low, high).c_str());
            else
                text += Format(" %-22s",
                               Format("%.2f-%.2f vs %.2f-%.2f", low, high, lowB, highB).c_str());
        }
        text += "\n";
    }
    return text;
}

int Usage()
{
    std::fputs("usage: renderer_bench [--renderers DIR] [--baselines DIR] [--rounds N] "
               "[--warmup N] [--stretch MS] [--poll MS] [--api NAME] [--output FILE]\n",
               stderr);
    return 2;
}

std::wstring WithSlash(std::wstring folder)
{
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/')
        folder += L'\\';
    return folder;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    // Plain \n on stdout, like the file.
    _setmode(_fileno(stdout), _O_BINARY);
    Bench bench;
    bench.rendererFolder = harness::BinFolder();
    bench.baselineFolder = harness::OwnFolder() + L"minimal\\";
    std::wstring outputPath;
    std::string onlyApi;
    int rounds = DefaultRounds;
    int warmup = DefaultWarmup;
    long stretchMs = DefaultStretchMs;
    long pollMs = DefaultPollMs;
    for (int i = 1; i < argc; ++i)
    {
        const std::wstring option = argv[i];
        if (i + 1 >= argc)
            return Usage();
        const wchar_t* value = argv[++i];
        if (option == L"--renderers")
            bench.rendererFolder = WithSlash(value);
        else if (option == L"--baselines")
            bench.baselineFolder = WithSlash(value);
        else if (option == L"--output")
            outputPath = value;
        else if (option == L"--api")
            onlyApi = ToUtf8(value);
        else if (option == L"--rounds")
            rounds = static_cast<int>(std::wcstol(value, nullptr, 10));
        else if (option == L"--warmup")
            warmup = static_cast<int>(std::wcstol(value, nullptr, 10));
        else if (option == L"--stretch")
            stretchMs = std::wcstol(value, nullptr, 10);
        else if (option == L"--poll")
            pollMs = std::wcstol(value, nullptr, 10);
        else
            return Usage();
    }
    if (rounds < 1 || warmup < 0 || stretchMs < 50 || stretchMs > 60000 || pollMs < 0 ||
        pollMs > 1000)
        return Usage();
    bench.stretchMs = static_cast<DWORD>(stretchMs);
    bench.pollMs = static_cast<DWORD>(pollMs);
    bench.frameCountMessage = RegisterWindowMessageW(FramesPresentedMessageName);

    std::vector<Pair> pairs;
    for (const Case& c : Cases)
    {
        for (std::size_t a = 0; a < std::size(Apis); ++a)
        {
            if (onlyApi.empty() || onlyApi == Apis[a].label)
                pairs.push_back({a, c, {}, {}});
        }
    }
    if (pairs.empty())
        return Usage();

    // Each renderer's first start tells whether it counts its frames; its figures are dropped.
    std::vector<Pair> warming = pairs;
    for (Pair& pair : warming)
    {
        if (bench.countedByProgram[pair.api])
            continue;
        std::fprintf(stderr, "probing %s\n", Apis[pair.api].label);
        Start probe(bench, pair.api, bench.rendererFolder + Apis[pair.api].renderer, pair.c,
                    Ending::Visible);
        if (!probe.Run(pair.renderer, true))
        {
            std::fprintf(stderr, "renderer_bench: %s\n", bench.error.c_str());
            return 1;
        }
    }
    for (int round = 0; round < warmup + rounds; ++round)
    {
        const bool record = round >= warmup;
        std::vector<Pair>& into = record ? pairs : warming;
        std::fprintf(stderr, "\r%s %d/%d ", record ? "round" : "warm-up",
                     record ? round - warmup + 1 : round + 1, record ? rounds : warmup);
        std::fflush(stderr);
        // Every other round in reverse order, so no program always follows the same one.
        for (std::size_t k = 0; k < into.size(); ++k)
        {
            Pair& pair = into[round % 2 == 0 ? k : into.size() - 1 - k];
            const Api& api = Apis[pair.api];
            // Rounds alternate the ending too: visible in even ones, after a minimise in odd ones.
            const Ending ending = round % 2 == 0 ? Ending::Visible : Ending::AfterMinimise;
            for (int side = 0; side < 2; ++side)
            {
                const bool isRenderer = (side == 0) == (round % 4 < 2);
                const std::wstring exe = isRenderer ? bench.rendererFolder + api.renderer
                                                    : bench.baselineFolder + api.baseline;
                bool ran = false;
                {
                    Start start(bench, pair.api, exe, pair.c, ending);
                    ran = start.Run(isRenderer ? pair.renderer : pair.baseline, isRenderer);
                }
                if (!ran)
                {
                    std::fprintf(stderr, "\nrenderer_bench: %s\n", bench.error.c_str());
                    return 1;
                }
                Sleep(BetweenStartsMs);
            }
        }
    }
    std::fputs("\n", stderr);

    const std::string report = Report(bench, pairs, rounds, warmup);
    return bench::PrintReport(report, outputPath);
}
