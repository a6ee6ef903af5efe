// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The checks of the asked size and their messages.
#include "display_modes.h"

#include "error_box.h"
#include "text.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace
{

// A front and a back buffer.
constexpr unsigned long long FrameBuffers = 2;
constexpr unsigned long long BytesPerPixel = 4;
constexpr unsigned long long Mebibyte = 1024ULL * 1024ULL;

// A size as the launcher's list writes it: "1024x768".
std::wstring ListEntryText(const RendererSize& size)
{
    return std::to_wstring(size.width) + L"x" + std::to_wstring(size.height);
}

} // namespace

bool ShowBoxUnlessModeListed(const std::vector<DisplayMode>& modes,
                             const RendererArguments& arguments)
{
    const auto has = [&](std::int32_t width, std::int32_t height)
    {
        return std::any_of(modes.begin(), modes.end(),
                           [&](const DisplayMode& mode)
                           { return mode.width == width && mode.height == height; });
    };
    if (has(arguments.width, arguments.height))
        return true;

    // The advice names only what the user can pick: the launcher's sizes that the display has.
    std::wstring offered;
    for (const RendererSize& size : LauncherSizes)
    {
        if (has(size.width, size.height))
            offered += ListEntryText(size) + L", ";
    }
    std::wstring text = L"The display has no " + SizeText(arguments.width, arguments.height) +
                        L" mode in 32-bit colour, so full screen cannot start.\n\n";
    if (!offered.empty())
        text += L"In the launcher, choose one of: " + offered + L"or windowed mode.";
    else if (!modes.empty())
        text += L"It has none of the launcher's sizes in 32-bit colour: in the launcher, choose "
                L"windowed mode.";
    else
        text += L"It reports no mode in 32-bit colour at all: in the launcher, choose windowed "
                L"mode.";
    return ShowConditionBox(text);
}

bool ShowBoxUnlessWithinLimit(const DisplayMode& largest, std::wstring_view limit,
                              const RendererArguments& arguments)
{
    if (arguments.width <= largest.width && arguments.height <= largest.height)
        return true;
    return ShowConditionBox(L"A frame of " + SizeText(arguments.width, arguments.height) +
                            L" pixels was asked, but this renderer's API renders at most " +
                            SizeText(largest.width, largest.height) + L" here (" +
                            std::wstring(limit) + L").\n\nChoose a smaller size in the launcher.");
}

bool ShowBoxUnlessFrameFitsMemory(const RendererArguments& arguments)
{
    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof memory;
    if (GlobalMemoryStatusEx(&memory) == FALSE)
        return true;
    const unsigned long long frame = static_cast<unsigned long long>(arguments.width) *
                                     static_cast<unsigned long long>(arguments.height) *
                                     BytesPerPixel;
    if (FrameBuffers * frame <= memory.ullTotalVirtual)
        return true;
    return ShowConditionBox(L"A frame of " + SizeText(arguments.width, arguments.height) +
                            L" pixels needs " + std::to_wstring(FrameBuffers * frame / Mebibyte) +
                            L" MiB for its two buffers, more than the " +
                            std::to_wstring(memory.ullTotalVirtual / Mebibyte) +
                            L" MiB of address space this process has in all.\n\nChoose a smaller "
                            L"size in the launcher.");
}
