// The full-screen mode check every API makes over the list of modes it reports.
#pragma once

#include "renderer_contract.h"

#include <vector>

struct DisplayMode
{
    int width;
    int height;
};

// True when the modes include exactly width x height. Otherwise the error box says that the
// display has no such mode in 32-bit colour and names the nearest modes it has, so the user can
// choose again in the launcher.
bool CheckFullScreenMode(const std::vector<DisplayMode>& modes, const RendererArguments& arguments);
