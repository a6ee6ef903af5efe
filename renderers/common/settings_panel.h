// The panel that shows the five values in the renderer's window, drawn once with GDI.
#pragma once

#include "renderer_contract.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Where the panel's top-left corner stands in the client area, in pixels from each edge.
inline constexpr int PanelMargin = 8;

// The panel's pixels, 32 bits each in B, G, R, X byte order, top row first; empty when the
// client area is too small for it or GDI failed.
struct SettingsPanel
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The title, the five values and the note as white text on a dark panel, cut to the client area.
SettingsPanel DrawSettingsPanel(std::wstring_view title, const RendererArguments& arguments,
                                std::wstring_view note = {});
