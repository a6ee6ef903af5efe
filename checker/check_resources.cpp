// What a renderer uses: the CPU while minimised, frames against the vertical blank, a second
// copy beside the first, and memory and handles over a long start.
#include "check_steps.h"

#include "machine.h"
#include "numbers.h"
#include "pixels.h"
#include "top_windows.h"
#include "wait.h"

#include <vector>

namespace checker
{

namespace
{

constexpr DWORD IdleStretchMs = 2000;
constexpr double IdleCpuLimit = 5.0;
constexpr long HandleGrowthLimit = 32;
constexpr SIZE_T MemoryGrowthLimit = 16 * 1024 * 1024;
constexpr DWORD LongRunMs = 120000;
constexpr DWORD LongRunWarmUpMs = 10000;

// Over the stretch, the share of one core the process used, in per cent; nothing where the
// system tells no CPU time of it.
std::optional<double> CpuShare(HANDLE process, DWORD stretchMs)
{
    const observe::Usage before = observe::UsageOf(process);
    observe::Pause(stretchMs);
    const observe::Usage after = observe::UsageOf(process);
    if (!before.cpuTold || !after.cpuTold)
        return std::nullopt;
    return static_cast<double>(after.cpuMs - before.cpuMs) * 100.0 / stretchMs;
}

std::wstring PerCent(double value)
{
    return observe::DecimalText(value, 1) + L" %";
}

} // namespace

SIZE_T MemoryOf(const observe::Usage& usage)
{
    return usage.committed != 0 ? usage.committed : usage.workingSet;
}

std::wstring MiB(SIZE_T bytes)
{
    return std::to_wstring((bytes + 512 * 1024) / (1024 * 1024)) + L" MiB";
}

// Where the system tells no handle count (Wine says 0), handles are not judged; nor are user and
// GDI objects where it says 0 of both: a window is a user object of its process (Microsoft's
// page "GetGuiResources function" counts them), so a renderer with one has some.
std::wstring HandlesText(const observe::Usage& first, const observe::Usage& last)
{
    const std::wstring handles = first.handles == 0 || last.handles == 0
                                     ? L"handles not judged (the system tells no handle count)"
                                     : L"handles " + std::to_wstring(first.handles) + L" then " +
                                           std::to_wstring(last.handles);
    if (first.guiObjects == 0 && last.guiObjects == 0)
        return handles + L", user and GDI objects not judged (the system tells none)";
    return handles + L", user and GDI objects " + std::to_wstring(first.guiObjects) + L" then " +
           std::to_wstring(last.guiObjects);
}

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

Finding IdleWhileMinimised(const RendererUnderCheck& renderer)
{
    WatchedStart start(renderer, L"640 480 0 0 0");
    if (auto fault = FaultUnlessDrawing(start, 640, 480, false))
        return Fail(*fault);
    const HWND window = start.Window();
    PostMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    if (!observe::WaitFor([&] { return IsIconic(window) != FALSE; }, SettleBoundMs))
        return Fail(L"not minimised " + SecondsText(SettleBoundMs) + L" after SC_MINIMIZE");
    // What was under way when it was minimised is let finish first.
    observe::Pause(500);
    const std::optional<double> share = CpuShare(start.Process(), IdleStretchMs);
    if (!share)
        return Skip(L"the system tells no CPU time of the process");
    if (*share > IdleCpuLimit)
        return Fail(L"minimised, it used " + PerCent(*share) + L" of one core over " +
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
    if (auto fault = start.WaitForPictureChange())
        return Fail(L"restored: " + *fault);
    if (auto fault = start.End(Ending::Escape))
        return Fail(*fault);
    return Pass(L"minimised, " + PerCent(*share) + L" of one core; restored, drawing again");
}

Finding PaceFramesByVsync(const RendererUnderCheck& renderer)
{
    const observe::VerticalBlank blank = observe::MeasureVerticalBlank();
    if (!blank.periodUs)
        return Skip(L"no vertical blank to be seen: " + blank.reason);
    WatchedStart start(renderer, L"640 480 0 1 0");
    if (auto fault = FaultUnlessDrawing(start, 640, 480, false))
        return Fail(*fault);
    // Each change of the picture is at least one frame; with vsync there is at most one a blank.
    const RECT area = observe::CentreOf(observe::ClientOnScreen(start.Window()));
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
    if (auto fault = start.End(Ending::Escape))
        return Fail(*fault);
    return Pass(std::to_wstring(changes) + L" picture changes in " + SecondsText(StretchMs) +
                L", at " + std::to_wstring(static_cast<int>(blanks)) + L" vertical blanks");
}

Finding TwoAtOnce(const RendererUnderCheck& renderer)
{
    WatchedStart first(renderer, L"640 480 0 0 0");
    WatchedStart second(renderer, L"640 480 0 0 0");
    if (auto fault = FaultUnlessDrawing(first, 640, 480, false))
        return Fail(L"the first: " + *fault);
    if (auto fault = FaultUnlessDrawing(second, 640, 480, false))
        return Fail(L"the second: " + *fault);
    if (auto fault = first.WaitForPictureChange())
        return Fail(L"the first, beside the second: " + *fault);
    if (auto fault = first.End(Ending::Escape))
        return Fail(L"the first: " + *fault);
    if (auto fault = second.End(Ending::Escape))
        return Fail(L"the second: " + *fault);
    return Pass(L"two windows drawing at once, both ended with 0");
}

Finding RunLong(const RendererUnderCheck& renderer)
{
    WatchedStart start(renderer, L"800 600 0 0 0");
    if (auto fault = FaultUnlessDrawing(start, 800, 600, false))
        return Fail(*fault);
    observe::Pause(LongRunWarmUpMs);
    const observe::Usage first = observe::UsageOf(start.Process());
    for (DWORD elapsed = LongRunWarmUpMs; elapsed < LongRunMs; elapsed += 10000)
    {
        observe::Pause(10000);
        if (auto fault = start.WaitForPictureChange())
            return Fail(L"after " + SecondsText(elapsed) + L": " + *fault);
    }
    const observe::Usage last = observe::UsageOf(start.Process());
    if (auto growth = Growth(first, last, L"over " + SecondsText(LongRunMs - LongRunWarmUpMs)))
        return Fail(*growth);
    if (auto fault = start.End(Ending::Escape))
        return Fail(*fault);
    return Pass(SecondsText(LongRunMs) + L" drawing; memory " + MiB(MemoryOf(first)) + L" then " +
                MiB(MemoryOf(last)) + L", " + HandlesText(first, last));
}

} // namespace checker
