// The full-screen mode check and its message.
#include "display_modes.h"

#include "error_box.h"
#include "text.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

constexpr std::size_t NearestShown = 3;

// Nearer means fewer pixels more or less, then a smaller difference in width and height.
bool Nearer(const DisplayMode& a, const DisplayMode& b, const RendererArguments& arguments)
{
    const auto pixels = [&](const DisplayMode& mode)
    {
        return std::llabs(static_cast<long long>(mode.width) * mode.height -
                          static_cast<long long>(arguments.width) * arguments.height);
    };
    const auto sides = [&](const DisplayMode& mode)
    { return std::abs(mode.width - arguments.width) + std::abs(mode.height - arguments.height); };
    return pixels(a) != pixels(b) ? pixels(a) < pixels(b) : sides(a) < sides(b);
}

} // namespace

bool CheckFullScreenMode(const std::vector<DisplayMode>& modes, const RendererArguments& arguments)
{
    const auto same = [](const DisplayMode& a, const DisplayMode& b)
    { return a.width == b.width && a.height == b.height; };
    const DisplayMode asked{arguments.width, arguments.height};
    if (std::any_of(modes.begin(), modes.end(),
                    [&](const DisplayMode& mode) { return same(mode, asked); }))
        return true;

    // A size is listed once for every refresh rate it has.
    std::vector<DisplayMode> sizes;
    for (const DisplayMode& mode : modes)
    {
        if (std::none_of(sizes.begin(), sizes.end(),
                         [&](const DisplayMode& size) { return same(size, mode); }))
            sizes.push_back(mode);
    }
    std::sort(sizes.begin(), sizes.end(),
              [&](const DisplayMode& a, const DisplayMode& b) { return Nearer(a, b, arguments); });
    std::wstring text = L"The display has no " + SizeText(arguments.width, arguments.height) +
                        L" mode in 32-bit colour, so full screen cannot start.";
    if (sizes.empty())
    {
        text += L"\n\nIt reports no mode in 32-bit colour at all.";
    }
    else
    {
        text += L"\n\nThe nearest modes it has: ";
        for (std::size_t i = 0; i < std::min(sizes.size(), NearestShown); ++i)
            text += (i == 0 ? L"" : L", ") + SizeText(sizes[i].width, sizes[i].height);
        text += L". Choose one of them, or windowed mode, in the launcher.";
    }
    return ReportCondition(text);
}
