// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The panel that shows the five values in the renderer's window, drawn once with GDI.
#pragma once

#include "renderer_contract.h"

#include <cstdint>
#include <string_view>
#include <vector>

// The panel's pixels, 32 bits each in B, G, R, X byte order, top row first, and where its
// top-left pixel goes in the client area; empty when the client area is too small for it or GDI
// failed.
struct SettingsPanel
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The title, the five values and the note as white text on a dark panel, cut to the client area.
SettingsPanel DrawSettingsPanel(std::wstring_view title, const RendererArguments& arguments,
                                std::wstring_view note = {});
