// Full screen and another window activated, once and again and again: the desktop's mode while
// away, the renderer's mode and frames on return.
#include "check_steps.h"

#include "display.h"
#include "top_windows.h"
#include "wait.h"

namespace checker
{

namespace
{

constexpr int FocusCycles = 10;

// Another window activated as Alt+Tab does, then back as a click on the taskbar button does:
// the desktop's mode while away, the renderer's mode and frames again on return.
std::optional<std::wstring> AwayAndBack(WatchedStart& start, const RendererUnderCheck& renderer)
{
    const HWND window = start.Window();
    {
        const observe::OtherProgram other;
        SetForegroundWindow(other.Window());
        if (!observe::WaitFor(
                [&] { return observe::SameSize(observe::CurrentMode(), renderer.desktop); },
                ModeBackBoundMs))
            return L"another window active, the display stayed in " +
                   observe::ModeText(observe::CurrentMode()) + L" for " +
                   SecondsText(ModeBackBoundMs) + L" (the desktop's is " +
                   observe::ModeText(renderer.desktop) + L")";
        if (!observe::IsRunning(start.Process()))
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
                return mode.width == FullScreenWidth && mode.height == FullScreenHeight;
            },
            SettleBoundMs);
        if (auto fault = start.WaitForSize(FullScreenWidth, FullScreenHeight, true))
            return L"back to it: " + *fault;
    }
    if (auto fault = start.WaitForPictureChange())
        return L"back to it: " + *fault;
    return std::nullopt;
}

} // namespace

Finding LoseFocus(const RendererUnderCheck& renderer)
{
    if (auto skip = SkipWithoutFullScreenMode())
        return *skip;
    WatchedStart start(renderer, Arguments(FullScreenWidth, FullScreenHeight, 1, 0));
    if (auto fault = FaultUnlessDrawing(start, FullScreenWidth, FullScreenHeight, true))
        return Fail(*fault);
    if (auto fault = AwayAndBack(start, renderer))
        return Fail(*fault);
    if (auto fault = start.End(Ending::Escape))
        return Fail(*fault);
    return Pass(L"the desktop's mode while away, 1024 x 768 and drawing on return");
}

Finding LoseFocusAgainAndAgain(const RendererUnderCheck& renderer)
{
    if (auto skip = SkipWithoutFullScreenMode())
        return *skip;
    WatchedStart start(renderer, Arguments(FullScreenWidth, FullScreenHeight, 1, 0));
    if (auto fault = FaultUnlessDrawing(start, FullScreenWidth, FullScreenHeight, true))
        return Fail(*fault);
    observe::Usage second{};
    for (int cycle = 1; cycle <= FocusCycles; ++cycle)
    {
        if (auto fault = AwayAndBack(start, renderer))
            return Fail(L"cycle " + std::to_wstring(cycle) + L": " + *fault);
        if (cycle == 2)
            second = observe::UsageOf(start.Process());
    }
    const observe::Usage last = observe::UsageOf(start.Process());
    if (auto growth = Growth(second, last, L"between the second and the last cycle"))
        return Fail(*growth);
    if (auto fault = start.End(Ending::Escape))
        return Fail(*fault);
    return Pass(std::to_wstring(FocusCycles) + L" cycles; " + HandlesText(second, last) +
                L", memory " + MiB(MemoryOf(second)) + L" then " + MiB(MemoryOf(last)));
}

} // namespace checker
