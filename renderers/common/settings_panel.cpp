// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The settings panel, drawn once into a 32-bit DIB section; each API shows it as a textured quad.
#include "settings_panel.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace
{

// Where the panel's top-left corner stands in the client area, in pixels from each edge.
constexpr int PanelMargin = 8;

std::wstring PanelText(std::wstring_view title, const RendererArguments& arguments,
                       std::wstring_view note)
{
    std::wstring text(title);
    text += L"\nwidth " + std::to_wstring(arguments.width) + L"   height " +
            std::to_wstring(arguments.height) + L"\nfullScreen " +
            std::to_wstring(arguments.fullScreen) + L"   vsync " +
            std::to_wstring(arguments.vsync) + L"   referenceRasterizer " +
            std::to_wstring(arguments.referenceRasterizer);
    if (!note.empty())
        text += L"\n" + std::wstring(note);
    // Full screen has no caption, so no close box.
    text += arguments.fullScreen != 0 ? L"\nEscape ends it" : L"\nEscape or the close box ends it";
    return text;
}

} // namespace

SettingsPanel DrawSettingsPanel(std::wstring_view title, const RendererArguments& arguments,
                                std::wstring_view note)
{
    const std::wstring text = PanelText(title, arguments, note);
    SettingsPanel panel;
    panel.left = PanelMargin;
    panel.top = PanelMargin;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    constexpr int Padding = 6;
    RECT bounds{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | DT_NOPREFIX);
    panel.width = std::min<int>(bounds.right + 2 * Padding, arguments.width - PanelMargin);
    panel.height = std::min<int>(bounds.bottom + 2 * Padding, arguments.height - PanelMargin);
    if (panel.width <= 0 || panel.height <= 0)
    {
        SelectObject(dc, oldFont);
        DeleteDC(dc);
        return {};
    }

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = panel.width;
    info.bmiHeader.biHeight = -panel.height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr)
    {
        const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        RECT all{0, 0, panel.width, panel.height};
        const HBRUSH background = CreateSolidBrush(RGB(0x10, 0x10, 0x18));
        FillRect(dc, &all, background);
        DeleteObject(background);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0xFF, 0xFF, 0xFF));
        InflateRect(&all, -Padding, -Padding);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &all, DT_NOPREFIX);
        GdiFlush();
        const auto* first = static_cast<const std::uint32_t*>(bits);
        panel.pixels.assign(first, first + panel.width * panel.height);
        SelectObject(dc, oldBitmap);
        DeleteObject(bitmap);
    }
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    if (panel.pixels.empty())
        return {};
    return panel;
}
