// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The checks of the asked size that every API makes: the full-screen mode over the list of modes
// it reports, and the largest frame it renders.
#pragma once

#include "renderer_contract.h"

#include <string_view>
#include <vector>

struct DisplayMode
{
    int width;
    int height;
};

// True when the modes include exactly width x height. Otherwise the error box says that the
// display has no such mode in 32-bit colour and names the nearest modes it has, so the user can
// choose again in the launcher.
bool ShowBoxUnlessModeListed(const std::vector<DisplayMode>& modes,
                             const RendererArguments& arguments);

// True when width and height are within the largest frame the API reports, named by the limit it
// comes from (such as "GL_MAX_VIEWPORT_DIMS"). Otherwise the error box names that limit and the
// size asked.
bool ShowBoxUnlessWithinLimit(const DisplayMode& largest, std::wstring_view limit,
                              const RendererArguments& arguments);

// True when the frame's two buffers, 32 bits a pixel, fit in the process's address space: where
// they live in the process (software rendering, a reference device), a larger frame cannot be
// had. Otherwise the error box names the memory asked and the address space.
bool ShowBoxUnlessFrameFitsMemory(const RendererArguments& arguments);
