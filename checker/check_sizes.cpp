// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// Every size of the launcher's list, windowed and full screen: exactly that size, or a refusal.
#include "check_steps.h"

#include "display.h"
#include "numbers.h"
#include "renderer_rules.h"

#include <vector>

namespace checker
{

namespace
{

// Why no size was judged when every one was refused: the display has none of them, or the
// renderer refused those it has.
std::wstring NothingTried(bool fullScreen)
{
    int modes = 0;
    for (const std::wstring_view entry : ResolutionList)
    {
        const Resolution size = ParseResolution(entry);
        modes += observe::HasMode(size.width, size.height) ? 1 : 0;
    }
    const std::wstring what = fullScreen ? L"no full screen" : L"no window";
    if (fullScreen && modes == 0)
        return what + L" tried: the display has none of the launcher's sizes as a mode in 32-bit "
                      L"colour (each was refused with a box, as it should be)";
    return what + L" tried: it refused every size with a box" +
           (fullScreen ? L" (the display has " + std::to_wstring(modes) + L" of them as modes)"
                       : std::wstring());
}

// Every size of the launcher's list, vsync 0 and 1: the size, or a box and a non-zero status.
Finding EverySize(const RendererUnderCheck& renderer, bool fullScreen)
{
    std::vector<std::wstring> series;
    std::vector<std::wstring_view> entries;
    std::vector<Resolution> sizes;
    for (const std::wstring_view entry : ResolutionList)
    {
        const Resolution size = ParseResolution(entry);
        for (int vsync = 0; vsync <= 1; ++vsync)
        {
            series.push_back(Arguments(size.width, size.height, fullScreen ? 1 : 0, vsync));
            entries.push_back(entry);
            sizes.push_back(size);
        }
    }
    int windows = 0;
    std::wstring refused;
    const auto noteRefusal = [&](std::wstring_view entry)
    {
        if (refused.find(std::wstring(entry)) == std::wstring::npos)
            refused += (refused.empty() ? L"" : L", ") + std::wstring(entry);
    };
    const auto judge = [&](std::size_t index, WatchedStart& start,
                           WatchedStart::FirstReaction reaction) -> std::optional<std::wstring>
    {
        const Resolution size = sizes[index];
        switch (reaction)
        {
        case WatchedStart::FirstReaction::Window:
            if (auto fault = start.WaitForSize(size.width, size.height, fullScreen))
            {
                // A box that came after the window is a refusal too.
                if (start.BoxText().empty())
                    return fault;
                if (auto refusal = start.WaitForRefusalEnd())
                    return refusal;
                noteRefusal(entries[index]);
            }
            else if (auto ended = start.End(Ending::WmClose))
                return ended;
            else
                ++windows;
            break;
        case WatchedStart::FirstReaction::Box:
            if (auto fault = start.WaitForRefusalEnd())
                return fault;
            noteRefusal(entries[index]);
            break;
        case WatchedStart::FirstReaction::Ended:
            return L"ended with " + observe::StatusText(start.Status()) +
                   L" without a window or a box";
        case WatchedStart::FirstReaction::Nothing:
            break;
        }
        return std::nullopt;
    };
    if (auto failure = JudgeEachStart(renderer, series, judge))
        return *failure;
    if (windows == 0)
        return Skip(NothingTried(fullScreen));
    return Pass(std::to_wstring(windows) + (fullScreen ? L" full screens" : L" windows") +
                L" of the asked size" +
                (refused.empty() ? L"" : L"; refused with a box: " + refused));
}

} // namespace

Finding EveryWindowedSize(const RendererUnderCheck& renderer)
{
    return EverySize(renderer, false);
}

Finding EveryFullScreenSize(const RendererUnderCheck& renderer)
{
    return EverySize(renderer, true);
}

} // namespace checker
