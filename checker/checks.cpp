// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The ordered table of checks: each check's name, level and rule beside the function that judges
// it, which lives in the file of its theme. The rules say the bounds and limits the checks use.
#include "check_steps.h"

#include "numbers.h"

#include <array>
#include <initializer_list>

namespace checker
{

namespace
{

// "15 s", "2 minutes": a bound as a rule says it.
std::wstring Duration(ULONGLONG milliseconds)
{
    if (milliseconds >= 60000 && milliseconds % 60000 == 0)
        return std::to_wstring(milliseconds / 60000) + L" minutes";
    if (milliseconds % 1000 == 0)
        return std::to_wstring(milliseconds / 1000) + L" s";
    return SecondsText(milliseconds);
}

// "5 %".
std::wstring PerCent(double value)
{
    return observe::DecimalText(value, 0) + L" %";
}

std::wstring Size(RendererSize size)
{
    return SizeText(size.width, size.height);
}

// The text with each "{}" in it replaced by the next of the values.
std::wstring Filled(std::wstring_view text, std::initializer_list<std::wstring> values)
{
    std::wstring filled;
    const std::wstring* value = values.begin();
    for (std::size_t at = 0;;)
    {
        const std::size_t gap = text.find(L"{}", at);
        if (gap == std::wstring_view::npos || value == values.end())
            return filled.append(text.substr(at));
        filled.append(text.substr(at, gap - at)).append(*value++);
        at = gap + 2;
    }
}

std::array<Check, 16> MakeTable()
{
    const RendererArguments defaults = LauncherDefaults();
    const std::wstring end = Duration(EndBoundMs);
    const std::wstring fullScreen = SizeText(FullScreenWidth, FullScreenHeight);
    const std::wstring handles = std::to_wstring(HandleGrowthLimit);
    const std::wstring memory = MiB(MemoryGrowthLimit);
    return {{
        {L"start-defaults", 1,
         Filled(L"Started with the launcher's defaults, \"{}\", it shows a window within {} whose "
                L"client area is exactly {}, and its picture changes (frames are drawn), and still "
                L"changes {} later.",
                {ArgumentsText(defaults), Duration(ShowBoundMs),
                 SizeText(defaults.width, defaults.height), Duration(GoingOnMs)}),
         StartWithDefaults},
        {L"end-escape", 1,
         Filled(L"Escape ends it with status 0 within {}, and the display is in the mode it had "
                L"before.",
                {end}),
         EndByEscape},
        {L"end-close-box", 2,
         Filled(L"The close box (SC_CLOSE) ends it with status 0 within {}, the display in its "
                L"mode, windowed and in full screen at {}.",
                {end, fullScreen}),
         EndByCloseBox},
        {L"end-alt-f4", 2,
         Filled(L"Alt+F4 ends it with status 0 within {}, the display in its mode, windowed and in "
                L"full screen at {}.",
                {end, fullScreen}),
         EndByAltF4},
        {L"end-wm-close", 2,
         Filled(L"A WM_CLOSE from another program ends it with status 0 within {}, the display in "
                L"its mode.",
                {end}),
         EndByWmClose},
        {L"odd-arguments-survive", 3,
         Filled(L"Given a command line the launcher never writes (empty, four or six values, "
                L"signs, hexadecimal, leading zeros, 0 and 16385, a flag of 2, extra spaces, huge "
                L"numbers, letters), it never crashes and never hangs: within {} it ends, or "
                L"shows a box or a window.",
                {Duration(ShowBoundMs)}),
         SurviveOddArguments},
        {L"windowed-sizes", 4,
         L"For every size of the launcher's list, windowed, vsync 0 and 1: a client area of "
         L"exactly that size, ended by WM_CLOSE with 0; or an error box and a non-zero status. "
         L"Never another size, a crash or a hang.",
         EveryWindowedSize},
        {L"full-screen-sizes", 4,
         L"For every size of the launcher's list, full screen, vsync 0 and 1: the display in "
         L"exactly that mode with the window covering it, and after WM_CLOSE status 0 and the "
         L"display's mode back; or an error box and a non-zero status. Never another mode, a "
         L"crash or a hang.",
         EveryFullScreenSize},
        {L"odd-arguments-refused", 5,
         L"Given a command line the launcher never writes, it shows an error box and no window "
         L"(none beside the box while the box waits for its answer either), and ends with a "
         L"non-zero status once the box is answered.",
         RefuseOddArguments},
        {L"minimised-idle", 5,
         Filled(L"Minimised, it uses at most {} of one core over {}; restored, its picture changes "
                L"again.",
                {PerCent(IdleCpuLimit), Duration(IdleStretchMs)}),
         IdleWhileMinimised},
        {L"focus-loss", 5,
         Filled(L"Full screen at {} and another window activated (as Alt+Tab does): the desktop "
                L"has its own mode back within {}; back to the renderer: {} again and its picture "
                L"changes.",
                {fullScreen, Duration(ModeBackBoundMs), fullScreen}),
         LoseFocus},
        {L"session-end", 6,
         Filled(L"Full screen at {}, the end of the session (log-off, shutdown): "
                L"WM_QUERYENDSESSION is answered TRUE within {}, and the display has the "
                L"desktop's mode back when WM_ENDSESSION returns (or the process ends inside it), "
                L"after which Windows may end the process at once.",
                {fullScreen, end}),
         EndTheSession},
        {L"vsync-paces-frames", 6,
         Filled(L"With vsync 1 it presents no more frames than the display has vertical blanks "
                L"(at most {} more, and {} more, over {}), as its frame count tells (the "
                L"contract's optional {} message).",
                {PerCent((VsyncChangeShare - 1) * 100), std::to_wstring(VsyncChangeSlack),
                 Duration(VsyncStretchMs), FramesPresentedMessageName}),
         PaceFramesByVsync},
        {L"focus-loss-cycles", 8,
         Filled(L"{} focus losses and returns in full screen, each as focus-loss says; between the "
                L"second and the last its handles and user and GDI objects grow by at most {} and "
                L"its memory by at most {} (handles where the system tells their count).",
                {std::to_wstring(FocusCycles), handles, memory}),
         LoseFocusAgainAndAgain},
        {L"two-at-once", 9,
         Filled(L"Two started at once, windowed at {} and put apart on the desktop: each window "
                L"of that size drawing, with the first and then the second in front; both ended "
                L"by Escape with 0.",
                {Size(SmallWindow)}),
         TwoAtOnce},
        {L"long-run", 10,
         Filled(
             L"For {} windowed at {} with vsync 0: its picture keeps changing, and after the "
             L"first {} its memory grows by at most {} and its handles by at most {} (where the "
             L"system tells their count).",
             {Duration(LongRunMs), Size(EndingWindow), Duration(LongRunWarmUpMs), memory, handles}),
         RunLong},
    }};
}

} // namespace

std::span<const Check> Checks()
{
    static const std::array<Check, 16> table = MakeTable();
    return table;
}

} // namespace checker
