// The first start with the launcher's defaults, and the ends a user and the system ask for.
#include "check_steps.h"

#include "display.h"
#include "machine.h"
#include "wait.h"

namespace checker
{

namespace
{

// "its window at 96 DPI, the system's 96", or why the window's DPI cannot be told.
std::wstring DpiText(HWND window)
{
    const observe::WindowDpi dpi = observe::DpiOfWindow(window);
    return dpi.dpi ? L"its window at " + std::to_wstring(*dpi.dpi) + L" DPI, the system's " +
                         std::to_wstring(observe::ScreenDpi())
                   : L"its window's DPI not told: " + dpi.reason;
}

} // namespace

Finding StartWithDefaults(const RendererUnderCheck& renderer)
{
    const ULONGLONG begun = observe::Now();
    const RendererArguments defaults = LauncherDefaults();
    WatchedStart start(renderer, ArgumentsText(defaults));
    if (auto fault = FaultUnlessDrawing(start, defaults.width, defaults.height, false))
        return Failed(start, *fault);
    return Pass(L"a window of " + SizeText(defaults.width, defaults.height) + L" drawing after " +
                SecondsText(observe::Now() - begun) + L"; " + DpiText(start.Window()));
}

namespace
{

Finding EndBy(const RendererUnderCheck& renderer, Ending ending)
{
    WatchedStart start(renderer, Arguments(EndingWindow.width, EndingWindow.height, 0, 0));
    if (auto fault = FaultUnlessDrawing(start, EndingWindow.width, EndingWindow.height, false))
        return Fail(*fault);
    const ULONGLONG asked = observe::Now();
    if (auto fault = start.End(ending))
        return Fail(*fault);
    return Pass(L"ended with status 0, " + SecondsText(observe::Now() - asked) + L" after " +
                EndingName(ending));
}

} // namespace

Finding EndByEscape(const RendererUnderCheck& renderer)
{
    return EndBy(renderer, Ending::Escape);
}

Finding EndByCloseBox(const RendererUnderCheck& renderer)
{
    return EndBy(renderer, Ending::CloseBox);
}

Finding EndByAltF4(const RendererUnderCheck& renderer)
{
    return EndBy(renderer, Ending::AltF4);
}

Finding EndByWmClose(const RendererUnderCheck& renderer)
{
    return EndBy(renderer, Ending::WmClose);
}

// The end of the session (log-off, shutdown) in full screen: Windows may end the process as soon
// as WM_ENDSESSION returns, so the mode must be back by then.
Finding EndTheSession(const RendererUnderCheck& renderer)
{
    if (auto skip = SkipWithoutFullScreenMode())
        return *skip;
    WatchedStart start(renderer, Arguments(FullScreenWidth, FullScreenHeight, 1, 0));
    if (auto fault = FaultUnlessDrawing(start, FullScreenWidth, FullScreenHeight, true))
        return Failed(start, *fault);
    DWORD_PTR mayEnd = FALSE;
    if (!SendMessageTimeoutW(start.Window(), WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, EndBoundMs,
                             &mayEnd))
        return Fail(L"WM_QUERYENDSESSION not answered in " + SecondsText(EndBoundMs));
    if (mayEnd == FALSE)
        return Fail(std::wstring(L"WM_QUERYENDSESSION answered FALSE: it would hold up the end of "
                                 L"the session"));
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutW(start.Window(), WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, EndBoundMs,
                             &ignored))
        return Fail(L"WM_ENDSESSION not answered in " + SecondsText(EndBoundMs));
    const observe::Mode mode = observe::CurrentMode();
    if (!observe::SameSize(mode, renderer.desktop))
        return Fail(L"the display still in " + observe::ModeText(mode) +
                    L" when WM_ENDSESSION returned (the desktop's is " +
                    observe::ModeText(renderer.desktop) + L")");
    // What is left the system would end now; so does the start.
    return Pass(L"the desktop's mode back before WM_ENDSESSION returned");
}

} // namespace checker
