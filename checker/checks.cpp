// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
#include "checks.h"

#include "display.h"
#include "message_box.h"
#include "numbers.h"
#include "pixels.h"
#include "renderer_rules.h"
#include "top_windows.h"
#include "usage.h"
#include "machine.h"
#include "wait.h"

#include <array>
#include <vector>

namespace checker
{

namespace
{

Outcome Pass(std::wstring reason)
{
    return {Verdict::Pass, std::move(reason)};
}

Outcome Fail(std::wstring reason)
{
    return {Verdict::Fail, std::move(reason)};
}

Outcome Skip(std::wstring reason)
{
    return {Verdict::Skip, std::move(reason)};
}

std::wstring Arguments(int width, int height, int fullScreen, int vsync)
{
    return std::to_wstring(width) + L" " + std::to_wstring(height) + L" " +
           std::to_wstring(fullScreen) + L" " + std::to_wstring(vsync) + L" 0";
}

// Why the run shows no window of its own; nothing when it does.
std::optional<std::wstring> NoWindow(Run& run)
{
    if (!run.StartFailure().empty())
        return L"it would not start: " + run.StartFailure();
    switch (run.WaitForSight())
    {
    case Run::Sight::Window:
        return std::nullopt;
    case Run::Sight::Box:
        return L"it showed a box instead of a window: " + run.Describe();
    case Run::Sight::Ended:
        return L"it ended with " + observe::StatusText(run.Status()) + L" before any window";
    case Run::Sight::Nothing:
        break;
    }
    return L"still running after " + SecondsText(ShowBoundMs) + L", showing nothing";
}

// A start that must give a window of the size with a changing picture.
std::optional<std::wstring> ShowDrawing(Run& run, int width, int height, bool fullScreen)
{
    if (auto fault = NoWindow(run))
        return fault;
    if (auto fault = run.WaitForSize(width, height, fullScreen))
        return fault;
    return run.WaitForPictureChange();
}

Outcome StartWithDefaults(const Target& target)
{
    const ULONGLONG start = observe::Now();
    Run run(target, L"1024 768 0 0 0");
    if (auto fault = ShowDrawing(run, 1024, 768, false))
        return Fail(*fault);
    return Pass(L"a window of 1024 x 768 drawing after " + SecondsText(observe::Now() - start));
}

Outcome EndBy(const Target& target, Ending ending)
{
    Run run(target, L"800 600 0 0 0");
    if (auto fault = ShowDrawing(run, 800, 600, false))
        return Fail(*fault);
    const ULONGLONG asked = observe::Now();
    if (auto fault = run.End(ending))
        return Fail(*fault);
    return Pass(std::wstring(L"ended with 0 ") + SecondsText(observe::Now() - asked) + L" after " +
                EndingName(ending));
}

Outcome EndByEscape(const Target& target)
{
    return EndBy(target, Ending::Escape);
}
Outcome EndByCloseBox(const Target& target)
{
    return EndBy(target, Ending::CloseBox);
}
Outcome EndByAltF4(const Target& target)
{
    return EndBy(target, Ending::AltF4);
}
Outcome EndByWmClose(const Target& target)
{
    return EndBy(target, Ending::WmClose);
}

// What the launcher never writes: wrong counts, signs, other bases, out of range, odd spacing.
constexpr std::array<const wchar_t*, 15> OddArguments{
    L"",
    L"1024 768 0 0",
    L"1024 768 0 0 0 0",
    L"+1024 768 0 0 0",
    L"-1024 768 0 0 0",
    L"0x400 768 0 0 0",
    L"01024 768 0 0 0",
    L"0 768 0 0 0",
    L"16385 768 0 0 0",
    L"1024 768 2 0 0",
    L"1024  768 0 0 0",
    L"1024 768 0 0 0 ",
    L"99999999999999999999 768 0 0 0",
    L"wide 768 0 0 0",
    L"1024 768 0 0 x",
};

std::wstring Quoted(const wchar_t* arguments)
{
    return L"\"" + std::wstring(arguments) + L"\"";
}

// Keeps the first few faults of a series of cases, so a reason stays one readable line.
class Faults
{
  public:
    void Add(const std::wstring& fault)
    {
        if (++count_ <= 3)
            text_ += (text_.empty() ? L"" : L"; ") + fault;
    }
    [[nodiscard]] bool Any() const
    {
        return count_ > 0;
    }
    // Enough is known to judge: the rest of the series is left out.
    [[nodiscard]] bool Enough() const
    {
        return count_ >= 3;
    }
    [[nodiscard]] std::wstring Text() const
    {
        return text_ + (count_ >= 3 ? L"; the rest left out" : L"");
    }

  private:
    int count_ = 0;
    std::wstring text_;
};

Outcome SurviveOddArguments(const Target& target)
{
    Faults faults;
    for (const wchar_t* arguments : OddArguments)
    {
        if (faults.Enough())
            break;
        Run run(target, arguments);
        if (!run.StartFailure().empty())
            return Fail(L"it would not start: " + run.StartFailure());
        switch (run.WaitForSight())
        {
        case Run::Sight::Window:
            PostEnding(run.Window(), Ending::WmClose);
            break;
        case Run::Sight::Box:
            if (const auto status = observe::WaitForExit(run.Process(), EndBoundMs);
                status && observe::IsCrashStatus(*status))
                faults.Add(Quoted(arguments) + L": crashed after its box with " +
                           observe::StatusText(*status));
            else if (!status)
                faults.Add(Quoted(arguments) + L": still running after " + SecondsText(EndBoundMs) +
                           L" after its box was answered");
            break;
        case Run::Sight::Ended:
            if (observe::IsCrashStatus(run.Status()))
                faults.Add(Quoted(arguments) + L": crashed with " +
                           observe::StatusText(run.Status()));
            break;
        case Run::Sight::Nothing:
            faults.Add(Quoted(arguments) + L": still running after " + SecondsText(ShowBoundMs) +
                       L", showing nothing");
            break;
        }
    }
    if (faults.Any())
        return Fail(faults.Text());
    return Pass(std::to_wstring(OddArguments.size()) + L" texts: no crash, no hang");
}

Outcome RefuseOddArguments(const Target& target)
{
    Faults faults;
    for (const wchar_t* arguments : OddArguments)
    {
        if (faults.Enough())
            break;
        Run run(target, arguments);
        if (!run.StartFailure().empty())
            return Fail(L"it would not start: " + run.StartFailure());
        const Run::Sight sight = run.WaitForSight();
        if (sight == Run::Sight::Box)
        {
            if (auto fault = run.WaitForRefusalEnd())
                faults.Add(Quoted(arguments) + L": " + *fault);
        }
        else if (sight == Run::Sight::Nothing)
            faults.Add(Quoted(arguments) + L": still running after " + SecondsText(ShowBoundMs) +
                       L", showing nothing");
        else
            faults.Add(Quoted(arguments) + L": no box, " + run.Describe());
    }
    if (faults.Any())
        return Fail(faults.Text());
    return Pass(std::to_wstring(OddArguments.size()) +
                L" texts: each an error box, then a non-zero status");
}

// Every size of the launcher's list, vsync 0 and 1: the size, or a box and a non-zero status.
Outcome EverySize(const Target& target, bool fullScreen)
{
    Faults faults;
    int windows = 0;
    std::wstring refused;
    for (const std::wstring_view entry : ResolutionList)
    {
        const Resolution size = ParseResolution(entry);
        for (int vsync = 0; vsync <= 1 && !faults.Enough(); ++vsync)
        {
            const std::wstring arguments =
                Arguments(size.width, size.height, fullScreen ? 1 : 0, vsync);
            Run run(target, arguments);
            if (!run.StartFailure().empty())
                return Fail(L"it would not start: " + run.StartFailure());
            const std::wstring label = L"\"" + arguments + L"\"";
            switch (run.WaitForSight())
            {
            case Run::Sight::Window:
                if (auto fault = run.WaitForSize(size.width, size.height, fullScreen))
                {
                    // A box that came after the window is a refusal too.
                    if (run.BoxText().empty())
                        faults.Add(label + L": " + *fault);
                    else if (auto refusal = run.WaitForRefusalEnd())
                        faults.Add(label + L": " + *refusal);
                    else if (refused.find(std::wstring(entry)) == std::wstring::npos)
                        refused += (refused.empty() ? L"" : L", ") + std::wstring(entry);
                }
                else if (auto ended = run.End(Ending::WmClose))
                    faults.Add(label + L": " + *ended);
                else
                    ++windows;
                break;
            case Run::Sight::Box:
                if (auto fault = run.WaitForRefusalEnd())
                    faults.Add(label + L": " + *fault);
                else if (refused.find(std::wstring(entry)) == std::wstring::npos)
                    refused += (refused.empty() ? L"" : L", ") + std::wstring(entry);
                break;
            case Run::Sight::Ended:
                faults.Add(label + L": ended with " + observe::StatusText(run.Status()) +
                           L" without a window or a box");
                break;
            case Run::Sight::Nothing:
                faults.Add(label + L": still running after " + SecondsText(ShowBoundMs) +
                           L", showing nothing");
                break;
            }
        }
    }
    if (faults.Any())
        return Fail(faults.Text());
    return Pass(std::to_wstring(windows) + (fullScreen ? L" full screens" : L" windows") +
                L" of the asked size" +
                (refused.empty() ? L"" : L"; refused with a box: " + refused));
}

Outcome EveryWindowedSize(const Target& target)
{
    return EverySize(target, false);
}

Outcome EveryFullScreenSize(const Target& target)
{
    return EverySize(target, true);
}

// Over the stretch, the share of one core the process used, in per cent.
double CpuShare(HANDLE process, DWORD stretchMs)
{
    const observe::Usage before = observe::UsageOf(process);
    observe::Pause(stretchMs);
    const observe::Usage after = observe::UsageOf(process);
    return static_cast<double>(after.cpuMs - before.cpuMs) * 100.0 / stretchMs;
}

constexpr DWORD IdleStretchMs = 2000;
constexpr double IdleCpuLimit = 5.0;

std::wstring PerCent(double value)
{
    return observe::DecimalText(value, 1) + L" %";
}

Outcome IdleWhileMinimised(const Target& target)
{
    Run run(target, L"640 480 0 0 0");
    if (auto fault = ShowDrawing(run, 640, 480, false))
        return Fail(*fault);
    const HWND window = run.Window();
    PostMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    if (!observe::WaitFor([&] { return IsIconic(window) != FALSE; }, SettleBoundMs))
        return Fail(L"not minimised " + SecondsText(SettleBoundMs) + L" after SC_MINIMIZE");
    // What was under way when it was minimised is let finish first.
    observe::Pause(500);
    const double share = CpuShare(run.Process(), IdleStretchMs);
    if (share > IdleCpuLimit)
        return Fail(L"minimised, it used " + PerCent(share) + L" of one core over " +
                    SecondsText(IdleStretchMs));
    PostMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    // The minimised style goes before the window has its size back; its pixels are read then.
    const auto restored = [&]
    {
        const SIZE client = observe::ClientSize(window);
        return IsIconic(window) == FALSE && client.cx == 640 && client.cy == 480;
    };
    if (!observe::WaitFor(restored, SettleBoundMs))
        return Fail(L"not back at 640 x 480 " + SecondsText(SettleBoundMs) + L" after SC_RESTORE");
    if (auto fault = run.WaitForPictureChange())
        return Fail(L"restored: " + *fault);
    if (auto fault = run.End(Ending::Escape))
        return Fail(*fault);
    return Pass(L"minimised, " + PerCent(share) + L" of one core; restored, drawing again");
}

constexpr int FocusWidth = 1024;
constexpr int FocusHeight = 768;

// Another window activated as Alt+Tab does, then back as a click on the taskbar button does:
// the desktop's mode while away, the renderer's mode and frames again on return.
std::optional<std::wstring> AwayAndBack(Run& run, const Target& target)
{
    const HWND window = run.Window();
    {
        const observe::OtherProgram other;
        SetForegroundWindow(other.Window());
        if (!observe::WaitFor([&]
                              { return observe::SameSize(observe::CurrentMode(), target.desktop); },
                              ModeBackBoundMs))
            return L"another window active, the display stayed in " +
                   observe::ModeText(observe::CurrentMode()) + L" for " +
                   SecondsText(ModeBackBoundMs) + L" (the desktop's is " +
                   observe::ModeText(target.desktop) + L")";
        if (!observe::IsRunning(run.Process()))
            return std::wstring(L"it ended when another window was activated");
        // The user clicks its taskbar button: restored if minimised, and in front. What the
        // renderer does on the loss (such as minimising itself) may come later, so the click is
        // repeated while it is minimised.
        // A renderer that minimises itself on the loss has done so before the click.
        observe::WaitFor([&] { return IsIconic(window) != FALSE; }, 1000);
        ULONGLONG clicked = 0;
        observe::WaitFor(
            [&]
            {
                if (IsIconic(window) || clicked == 0)
                {
                    if (observe::Now() - clicked > 500)
                    {
                        if (IsIconic(window))
                            PostMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
                        SetForegroundWindow(window);
                        clicked = observe::Now();
                    }
                    return false;
                }
                const observe::Mode mode = observe::CurrentMode();
                return mode.width == FocusWidth && mode.height == FocusHeight;
            },
            SettleBoundMs);
        if (auto fault = run.WaitForSize(FocusWidth, FocusHeight, true))
            return L"back to it: " + *fault;
    }
    if (auto fault = run.WaitForPictureChange())
        return L"back to it: " + *fault;
    return std::nullopt;
}

std::optional<Outcome> WithoutFocusMode()
{
    if (!observe::HasMode(FocusWidth, FocusHeight))
        return Skip(L"the display has no " + SizeText(FocusWidth, FocusHeight) +
                    L" mode in 32-bit colour");
    return std::nullopt;
}

Outcome LoseFocus(const Target& target)
{
    if (auto skip = WithoutFocusMode())
        return *skip;
    Run run(target, Arguments(FocusWidth, FocusHeight, 1, 0));
    if (auto fault = ShowDrawing(run, FocusWidth, FocusHeight, true))
        return Fail(*fault);
    if (auto fault = AwayAndBack(run, target))
        return Fail(*fault);
    if (auto fault = run.End(Ending::Escape))
        return Fail(*fault);
    return Pass(L"the desktop's mode while away, 1024 x 768 and drawing on return");
}

// The memory figure that Windows keeps for a process's own allocations; Wine leaves it at 0,
// so there the working set stands in.
SIZE_T MemoryOf(const observe::Usage& usage)
{
    return usage.committed != 0 ? usage.committed : usage.workingSet;
}

std::wstring MiB(SIZE_T bytes)
{
    return std::to_wstring((bytes + 512 * 1024) / (1024 * 1024)) + L" MiB";
}

constexpr int FocusCycles = 10;
constexpr long HandleGrowthLimit = 32;
constexpr SIZE_T MemoryGrowthLimit = 16 * 1024 * 1024;

// Where the system tells no handle count (Wine says 0), handles are not judged.
std::wstring HandlesText(const observe::Usage& first, const observe::Usage& last)
{
    if (first.handles == 0 || last.handles == 0)
        return L"handles not judged (the system tells no handle count)";
    return L"handles " + std::to_wstring(first.handles) + L" then " + std::to_wstring(last.handles);
}

// A growth beyond the limits between the two figures, in words; nothing when flat.
std::optional<std::wstring> Growth(const observe::Usage& first, const observe::Usage& last,
                                   const std::wstring& between)
{
    const bool judgeHandles = first.handles != 0 && last.handles != 0;
    const long handles = static_cast<long>(last.handles) - static_cast<long>(first.handles);
    const long objects = static_cast<long>(last.guiObjects) - static_cast<long>(first.guiObjects);
    if (judgeHandles && handles > HandleGrowthLimit)
        return L"its handles grew from " + std::to_wstring(first.handles) + L" to " +
               std::to_wstring(last.handles) + L" " + between;
    if (objects > HandleGrowthLimit)
        return L"its user and GDI objects grew from " + std::to_wstring(first.guiObjects) +
               L" to " + std::to_wstring(last.guiObjects) + L" " + between;
    if (MemoryOf(last) > MemoryOf(first) + MemoryGrowthLimit)
        return L"its memory grew from " + MiB(MemoryOf(first)) + L" to " + MiB(MemoryOf(last)) +
               L" " + between;
    return std::nullopt;
}

Outcome LoseFocusAgainAndAgain(const Target& target)
{
    if (auto skip = WithoutFocusMode())
        return *skip;
    Run run(target, Arguments(FocusWidth, FocusHeight, 1, 0));
    if (auto fault = ShowDrawing(run, FocusWidth, FocusHeight, true))
        return Fail(*fault);
    observe::Usage second{};
    for (int cycle = 1; cycle <= FocusCycles; ++cycle)
    {
        if (auto fault = AwayAndBack(run, target))
            return Fail(L"cycle " + std::to_wstring(cycle) + L": " + *fault);
        if (cycle == 2)
            second = observe::UsageOf(run.Process());
    }
    const observe::Usage last = observe::UsageOf(run.Process());
    if (auto growth = Growth(second, last, L"between the second and the last cycle"))
        return Fail(*growth);
    if (auto fault = run.End(Ending::Escape))
        return Fail(*fault);
    return Pass(std::to_wstring(FocusCycles) + L" cycles; " + HandlesText(second, last) +
                L", memory " + MiB(MemoryOf(second)) + L" then " + MiB(MemoryOf(last)));
}

Outcome PaceFramesByVsync(const Target& target)
{
    const observe::VerticalBlank blank = observe::MeasureVerticalBlank();
    if (!blank.periodUs)
        return Skip(L"no vertical blank to be seen: " + blank.reason);
    Run run(target, L"640 480 0 1 0");
    if (auto fault = ShowDrawing(run, 640, 480, false))
        return Fail(*fault);
    // Each change of the picture is at least one frame; with vsync there is at most one a blank.
    const RECT area = observe::CentreOf(observe::ClientOnScreen(run.Window()));
    constexpr ULONGLONG StretchMs = 2000;
    std::vector<std::uint32_t> last = observe::ScreenPixels(area);
    int changes = 0;
    for (const ULONGLONG end = observe::Now() + StretchMs; observe::Now() < end;)
    {
        std::vector<std::uint32_t> now = observe::ScreenPixels(area);
        if (now != last)
            ++changes;
        last = std::move(now);
    }
    const double blanks = StretchMs * 1000.0 / *blank.periodUs;
    if (changes > blanks * 1.25 + 2)
        return Fail(L"with vsync 1 its picture changed " + std::to_wstring(changes) +
                    L" times in " + SecondsText(StretchMs) + L", at " +
                    std::to_wstring(static_cast<int>(blanks)) + L" vertical blanks");
    if (auto fault = run.End(Ending::Escape))
        return Fail(*fault);
    return Pass(std::to_wstring(changes) + L" picture changes in " + SecondsText(StretchMs) +
                L", at " + std::to_wstring(static_cast<int>(blanks)) + L" vertical blanks");
}

Outcome TwoAtOnce(const Target& target)
{
    Run first(target, L"640 480 0 0 0");
    Run second(target, L"640 480 0 0 0");
    if (auto fault = ShowDrawing(first, 640, 480, false))
        return Fail(L"the first: " + *fault);
    if (auto fault = ShowDrawing(second, 640, 480, false))
        return Fail(L"the second: " + *fault);
    if (auto fault = first.WaitForPictureChange())
        return Fail(L"the first, beside the second: " + *fault);
    if (auto fault = first.End(Ending::Escape))
        return Fail(L"the first: " + *fault);
    if (auto fault = second.End(Ending::Escape))
        return Fail(L"the second: " + *fault);
    return Pass(L"two windows drawing at once, both ended with 0");
}

// The end of the session (log-off, shutdown) in full screen: Windows may end the process as soon
// as WM_ENDSESSION returns, so the mode must be back by then.
Outcome EndTheSession(const Target& target)
{
    if (auto skip = WithoutFocusMode())
        return *skip;
    Run run(target, Arguments(FocusWidth, FocusHeight, 1, 0));
    if (auto fault = ShowDrawing(run, FocusWidth, FocusHeight, true))
        return Fail(*fault);
    DWORD_PTR mayEnd = FALSE;
    if (!SendMessageTimeoutW(run.Window(), WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, EndBoundMs,
                             &mayEnd))
        return Fail(L"WM_QUERYENDSESSION not answered in " + SecondsText(EndBoundMs));
    if (mayEnd == FALSE)
        return Fail(std::wstring(L"WM_QUERYENDSESSION answered FALSE: it would hold up the end of "
                                 L"the session"));
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutW(run.Window(), WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, EndBoundMs,
                             &ignored))
        return Fail(L"WM_ENDSESSION not answered in " + SecondsText(EndBoundMs));
    const observe::Mode mode = observe::CurrentMode();
    if (!observe::SameSize(mode, target.desktop))
        return Fail(L"the display still in " + observe::ModeText(mode) +
                    L" when WM_ENDSESSION returned (the desktop's is " +
                    observe::ModeText(target.desktop) + L")");
    // What is left the system would end now; so does the run.
    return Pass(L"the desktop's mode back before WM_ENDSESSION returned");
}

constexpr DWORD LongRunMs = 120000;
constexpr DWORD LongRunWarmUpMs = 10000;

Outcome RunLong(const Target& target)
{
    Run run(target, L"800 600 0 0 0");
    if (auto fault = ShowDrawing(run, 800, 600, false))
        return Fail(*fault);
    observe::Pause(LongRunWarmUpMs);
    const observe::Usage first = observe::UsageOf(run.Process());
    for (DWORD elapsed = LongRunWarmUpMs; elapsed < LongRunMs; elapsed += 10000)
    {
        observe::Pause(10000);
        if (auto fault = run.WaitForPictureChange())
            return Fail(L"after " + SecondsText(elapsed) + L": " + *fault);
    }
    const observe::Usage last = observe::UsageOf(run.Process());
    if (auto growth = Growth(first, last, L"over " + SecondsText(LongRunMs - LongRunWarmUpMs)))
        return Fail(*growth);
    if (auto fault = run.End(Ending::Escape))
        return Fail(*fault);
    return Pass(SecondsText(LongRunMs) + L" drawing; memory " + MiB(MemoryOf(first)) + L" then " +
                MiB(MemoryOf(last)) + L", " + HandlesText(first, last));
}

constexpr Check CheckTable[] = {
    {L"start-defaults", 1,
     L"Started with the launcher's defaults, \"1024 768 0 0 0\", it shows a window within 15 s "
     L"whose client area is exactly 1024 x 768, and its picture changes (frames are drawn).",
     StartWithDefaults},
    {L"end-escape", 1,
     L"Escape ends it with status 0 within 10 s, and the display is in the mode it had before.",
     EndByEscape},
    {L"end-close-box", 2,
     L"The close box (SC_CLOSE) ends it with status 0 within 10 s, the display in its mode.",
     EndByCloseBox},
    {L"end-alt-f4", 2, L"Alt+F4 ends it with status 0 within 10 s, the display in its mode.",
     EndByAltF4},
    {L"end-wm-close", 2,
     L"A WM_CLOSE from another program ends it with status 0 within 10 s, the display in its "
     L"mode.",
     EndByWmClose},
    {L"odd-arguments-survive", 3,
     L"Given a text the launcher never writes (empty, four or six values, signs, hexadecimal, "
     L"leading zeros, 0 and 16385, a flag of 2, extra spaces, huge numbers, letters), it never "
     L"crashes and never hangs: within 15 s it ends, or shows a box or a window.",
     SurviveOddArguments},
    {L"windowed-sizes", 4,
     L"For every size of the launcher's list, windowed, vsync 0 and 1: a client area of exactly "
     L"that size, ended by WM_CLOSE with 0; or an error box and a non-zero status. Never "
     L"another size, a crash or a hang.",
     EveryWindowedSize},
    {L"full-screen-sizes", 4,
     L"For every size of the launcher's list, full screen, vsync 0 and 1: the display in exactly "
     L"that mode with the window covering it, and after WM_CLOSE status 0 and the display's mode "
     L"back; or an error box and a non-zero status. Never another mode, a crash or a hang.",
     EveryFullScreenSize},
    {L"odd-arguments-refused", 5,
     L"Given a text the launcher never writes, it shows an error box and no window, and ends "
     L"with a non-zero status once the box is answered.",
     RefuseOddArguments},
    {L"minimised-idle", 5,
     L"Minimised, it uses at most 5 % of one core over 2 s; restored, its picture changes "
     L"again.",
     IdleWhileMinimised},
    {L"focus-loss", 5,
     L"Full screen at 1024 x 768 and another window activated (as Alt+Tab does): the desktop has "
     L"its own mode back within 5 s; back to the renderer: 1024 x 768 again and its picture "
     L"changes.",
     LoseFocus},
    {L"session-end", 6,
     L"Full screen at 1024 x 768, the end of the session (log-off, shutdown): WM_QUERYENDSESSION "
     L"is answered TRUE within 10 s, and the display has the desktop's mode back when "
     L"WM_ENDSESSION returns, after which Windows may end the process at once.",
     EndTheSession},
    {L"vsync-paces-frames", 6,
     L"With vsync 1 its picture changes no more often than the display has vertical blanks.",
     PaceFramesByVsync},
    {L"focus-loss-cycles", 8,
     L"Ten focus losses and returns in full screen, each as focus-loss says; between the second "
     L"and the last its handles and user and GDI objects grow by at most 32 and its memory by "
     L"at most 16 MiB (handles where the system tells their count).",
     LoseFocusAgainAndAgain},
    {L"two-at-once", 9,
     L"Two started at once, windowed at 640 x 480: both windows of that size drawing, both "
     L"ended by Escape with 0.",
     TwoAtOnce},
    {L"long-run", 10,
     L"Two minutes windowed at 800 x 600 with vsync 0: its picture keeps changing, and after "
     L"the first 10 s its memory grows by at most 16 MiB and its handles by at most 32 (where "
     L"the system tells their count).",
     RunLong},
};

} // namespace

std::span<const Check> Checks()
{
    return CheckTable;
}

} // namespace checker
