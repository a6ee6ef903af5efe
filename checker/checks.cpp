// The ordered table of checks: each check's name, level and rule beside the function that judges
// it, which lives in the file of its theme.
#include "check_steps.h"

namespace checker
{

namespace
{

constexpr Check CheckTable[] = {
    {L"start-defaults", 1,
     L"Started with the launcher's defaults, \"1024 768 0 0 0\", it shows a window within 15 s "
     L"whose client area is exactly 1024 x 768, and its picture changes (frames are drawn), and "
     L"still changes a second later.",
     StartWithDefaults},
    {L"end-escape", 1,
     L"Escape ends it with status 0 within 10 s, and the display is in the mode it had before.",
     EndByEscape},
    {L"end-close-box", 2,
     L"The close box (SC_CLOSE) ends it with status 0 within 10 s, the display in its mode, "
     L"windowed and in full screen at 1024 x 768.",
     EndByCloseBox},
    {L"end-alt-f4", 2,
     L"Alt+F4 ends it with status 0 within 10 s, the display in its mode, windowed and in full "
     L"screen at 1024 x 768.",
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
     L"WM_ENDSESSION returns (or the process ends inside it), after which Windows may end the "
     L"process at once.",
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
