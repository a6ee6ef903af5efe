// The first start with the launcher's defaults, and the ends a user and the system ask for.
#include "check_steps.h"

#include "display.h"
#include "wait.h"

namespace checker
{

Finding StartWithDefaults(const RendererUnderCheck& renderer)
{
    const ULONGLONG begun = observe::Now();
    WatchedStart start(renderer, L"1024 768 0 0 0");
    if (auto fault = FaultUnlessDrawing(start, 1024, 768, false))
        return Fail(*fault);
    return Pass(L"a window of 1024 x 768 drawing after " + SecondsText(observe::Now() - begun));
}

namespace
{

Finding EndBy(const RendererUnderCheck& renderer, Ending ending)
{
    WatchedStart start(renderer, L"800 600 0 0 0");
    if (auto fault = FaultUnlessDrawing(start, 800, 600, false))
        return Fail(*fault);
    const ULONGLONG asked = observe::Now();
    if (auto fault = start.End(ending))
        return Fail(*fault);
    return Pass(std::wstring(L"ended with 0 ") + SecondsText(observe::Now() - asked) + L" after " +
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
        return Fail(*fault);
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
