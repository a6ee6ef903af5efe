// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
#include "pixels.h"

#include <algorithm>

namespace observe
{

std::vector<std::uint32_t> ScreenPixels(const RECT& area)
{
    const LONG width = area.right - area.left;
    const LONG height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return {};
    std::vector<std::uint32_t> pixels;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && memory)
    {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        if (BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY))
        {
            GdiFlush();
            const auto* first = static_cast<const std::uint32_t*>(bits);
            pixels.resize(static_cast<std::size_t>(width) * height);
            std::transform(first, first + pixels.size(), pixels.begin(),
                           [](std::uint32_t pixel) { return pixel & 0x00FFFFFF; });
        }
        SelectObject(memory, previous);
    }
    if (bitmap)
        DeleteObject(bitmap);
    if (memory)
        DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

RECT CentreOf(const RECT& area)
{
    const LONG width = std::min<LONG>(256, area.right - area.left);
    const LONG height = std::min<LONG>(256, area.bottom - area.top);
    const LONG left = area.left + (area.right - area.left - width) / 2;
    const LONG top = area.top + (area.bottom - area.top - height) / 2;
    return {left, top, left + width, top + height};
}

} // namespace observe
