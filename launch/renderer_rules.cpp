// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
#include "renderer_rules.h"

#include "text_buffer.h"

using namespace std::string_view_literals;

namespace
{

// White space as the formatted-input functions skip it in the C locale.
bool IsScanSpace(wchar_t c)
{
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

unsigned DigitValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return static_cast<unsigned>(c - L'0');
    if (c >= L'a' && c <= L'f')
        return static_cast<unsigned>(c - L'a' + 10);
    if (c >= L'A' && c <= L'F')
        return static_cast<unsigned>(c - L'A' + 10);
    return 16;
}

// Reads one integer at pos the way %i does and moves pos past it; none when no digit is there.
// Ours rather than msvcrt's swscanf: the same results natively and under Wine, and no scanf
// family linked into the launcher.
std::optional<std::int32_t> ScanInteger(std::wstring_view text, std::size_t& pos)
{
    std::size_t i = pos;
    while (i < text.size() && IsScanSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
    {
        negative = text[i] == L'-';
        ++i;
    }
    unsigned base = 10;
    if (i < text.size() && text[i] == L'0')
    {
        base = 8;
        if (i + 2 < text.size() && (text[i + 1] == L'x' || text[i + 1] == L'X') &&
            DigitValue(text[i + 2]) < 16)
        {
            base = 16;
            i += 2;
        }
    }

    // Magnitudes are capped just past the 32-bit range, so the sum below cannot overflow.
    constexpr std::uint64_t cap = std::uint64_t{1} << 31;
    std::uint64_t magnitude = 0;
    const std::size_t firstDigit = i;
    while (i < text.size() && DigitValue(text[i]) < base)
    {
        magnitude = std::min(magnitude * base + DigitValue(text[i]), cap);
        ++i;
    }
    if (i == firstDigit)
        return std::nullopt;
    pos = i;
    if (negative)
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
    return static_cast<std::int32_t>(std::min<std::uint64_t>(magnitude, cap - 1));
}

} // namespace

Resolution ParseResolution(std::wstring_view text)
{
    Resolution resolution{640, 480};
    std::size_t pos = 0;
    const std::optional<std::int32_t> width = ScanInteger(text, pos);
    if (!width)
        return resolution;
    resolution.width = *width;
    if (pos < text.size() && text[pos] == L'x')
    {
        ++pos;
        if (const std::optional<std::int32_t> height = ScanInteger(text, pos))
            resolution.height = *height;
    }
    return resolution;
}

RendererArguments MakeRendererArguments(Resolution resolution, unsigned windowedState,
                                        unsigned vsyncState, unsigned referenceRasterizerState)
{
    return {
        resolution.width,
        resolution.height,
        windowedState == BoxChecked ? 0 : 1,
        vsyncState == BoxChecked ? 1 : 0,
        referenceRasterizerState == BoxChecked ? 1 : 0,
    };
}

ArgumentString FormatRendererArguments(const RendererArguments& arguments)
{
    // Five values of at most 11 characters and four spaces: no append below can fail.
    static_assert(5 * 11 + 4 < ArgumentCapacity);
    ArgumentString text{};
    (void)AppendDecimal(text, arguments.width);
    for (const std::int32_t value :
         {arguments.height, arguments.fullScreen, arguments.vsync, arguments.referenceRasterizer})
    {
        (void)AppendText(text, L" "sv);
        (void)AppendDecimal(text, value);
    }
    return text;
}

std::optional<std::wstring_view> FindRenderer(std::wstring_view apiText)
{
    for (const RendererEntry& entry : RendererTable)
    {
        if (apiText.find(entry.text) != std::wstring_view::npos)
            return entry.executable;
    }
    return std::nullopt;
}

std::size_t FolderLength(std::wstring_view path)
{
    const std::size_t separator = path.find_last_of(L"\\/"sv);
    if (separator != std::wstring_view::npos)
        return separator + 1;
    return path.size() >= 2 && path[1] == L':' ? 2 : 0;
}
