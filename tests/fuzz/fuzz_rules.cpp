// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// libFuzzer target for the launch rules' text inputs: ParseResolution and FindRenderer are checked
// against slow references built another way, and the argument string must read back.
#include "renderer_rules.h"

#include <algorithm>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <limits>
#include <optional>
#include <string>

namespace
{

[[noreturn]] void Fail(const char* view, const char* what, const std::wstring& text)
{
    std::fprintf(stderr, "fuzz_rules: %s (%s view), text of %zu characters:", what, view,
                 text.size());
    for (const wchar_t c : text)
        std::fprintf(stderr, " %X", static_cast<unsigned>(c));
    std::fprintf(stderr, "\n");
    std::abort();
}

struct ScannedNumber
{
    std::int32_t value;
    std::size_t end; // index just past the number
};

std::int32_t ClampToInt32(long long value)
{
    return static_cast<std::int32_t>(std::clamp<long long>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// One %i number at pos, read by wcstoll with base 0 from the terminated string, where a nul
// inside the text stops it like any other non-digit. wcstoll skips white space by iswspace, which
// in the C locale pinned below is exactly space and \t to \r, the set %i skips; it reads a 0x
// without a hexadecimal digit as 0 ending before the x, as documented; it saturates at the long
// long range, which the clamp carries on to the 32-bit range.
std::optional<ScannedNumber> ReferenceScan(const std::wstring& text, std::size_t pos)
{
    std::size_t first = pos;
    while (first < text.size() && std::iswspace(static_cast<std::wint_t>(text[first])))
        ++first;
    std::size_t digit = first;
    if (digit < text.size() && (text[digit] == L'+' || text[digit] == L'-'))
        ++digit;
    // C libraries following C23 read 0b as a binary prefix; the launcher's %i reads the 0 as an
    // octal number that stops at the b.
    if (digit + 1 < text.size() && text[digit] == L'0' &&
        (text[digit + 1] == L'b' || text[digit + 1] == L'B'))
        return ScannedNumber{0, digit + 1};

    const wchar_t* start = text.c_str() + pos;
    wchar_t* end = nullptr;
    const long long value = std::wcstoll(start, &end, 0);
    if (end == start)
        return std::nullopt;
    return ScannedNumber{ClampToInt32(value), pos + static_cast<std::size_t>(end - start)};
}

Resolution ReferenceParse(const std::wstring& text)
{
    Resolution resolution{640, 480};
    const std::optional<ScannedNumber> width = ReferenceScan(text, 0);
    if (!width)
        return resolution;
    resolution.width = width->value;
    if (width->end < text.size() && text[width->end] == L'x')
    {
        if (const std::optional<ScannedNumber> height = ReferenceScan(text, width->end + 1))
            resolution.height = height->value;
    }
    return resolution;
}

// Tries every start position of every row, in table order.
std::optional<std::wstring_view> NaiveFind(const std::wstring& text)
{
    for (const RendererEntry& row : RendererTable)
    {
        for (std::size_t start = 0; start + row.text.size() <= text.size(); ++start)
        {
            if (std::equal(row.text.begin(), row.text.end(),
                           text.begin() + static_cast<std::ptrdiff_t>(start)))
                return row.executable;
        }
    }
    return std::nullopt;
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The argument string must be the five values, single spaces between them, nothing around them.
void CheckReadsBack(const RendererArguments& arguments, const char* view, const std::wstring& text)
{
    const ArgumentString formatted = FormatRendererArguments(arguments);
    const wchar_t* terminator = std::wmemchr(formatted.data(), L'\0', formatted.size());
    if (terminator == nullptr || terminator - formatted.data() > 59)
        Fail(view, "argument string unterminated or longer than 59 characters", text);

    const std::int32_t expected[] = {arguments.width, arguments.height, arguments.fullScreen,
                                     arguments.vsync, arguments.referenceRasterizer};
    const wchar_t* cursor = formatted.data();
    for (std::size_t i = 0; i < std::size(expected); ++i)
    {
        if (i > 0 && *cursor++ != L' ')
            Fail(view, "argument values not separated by one space", text);
        // wcstoll would also take white space, a plus sign or a 0x prefix, none of which belongs.
        const wchar_t* digits = *cursor == L'-' ? cursor + 1 : cursor;
        if (!IsDigit(*digits) || (*digits == L'0' && IsDigit(digits[1])))
            Fail(view, "argument value not a plain decimal integer", text);
        wchar_t* end = nullptr;
        if (std::wcstoll(cursor, &end, 10) != expected[i])
            Fail(view, "argument value reads back differently", text);
        cursor = end;
    }
    if (cursor != terminator)
        Fail(view, "argument string has text after the fifth value", text);
}

void CheckText(const std::wstring& text, const std::uint8_t* data, std::size_t size,
               const char* view)
{
    const Resolution parsed = ParseResolution(text);
    const Resolution reference = ReferenceParse(text);
    if (parsed.width != reference.width || parsed.height != reference.height)
    {
        std::fprintf(stderr, "ParseResolution %d x %d, reference %d x %d\n", parsed.width,
                     parsed.height, reference.width, reference.height);
        Fail(view, "ParseResolution differs from the wcstoll reference", text);
    }

    const std::optional<std::wstring_view> found = FindRenderer(text);
    const std::optional<std::wstring_view> expected = NaiveFind(text);
    if (found.has_value() != expected.has_value() || (found && *found != *expected))
        Fail(view, "FindRenderer differs from the naive search", text);

    // Check-box states from the input's last bytes; 3 stands for a value the platform never sends.
    const auto state = [&](std::size_t back)
    { return back < size ? static_cast<unsigned>(data[size - 1 - back] % 4) : BoxUnchecked; };
    const unsigned windowed = state(0), vsync = state(1), rasterizer = state(2);
    const RendererArguments arguments = MakeRendererArguments(parsed, windowed, vsync, rasterizer);
    // Only BoxChecked counts as checked, and windowed mode is the opposite of full screen.
    if (arguments.width != parsed.width || arguments.height != parsed.height ||
        arguments.fullScreen != (windowed == BoxChecked ? 0 : 1) ||
        arguments.vsync != (vsync == BoxChecked ? 1 : 0) ||
        arguments.referenceRasterizer != (rasterizer == BoxChecked ? 1 : 0))
        Fail(view, "MakeRendererArguments does not follow the boxes", text);
    CheckReadsBack(arguments, view, text);
}

template <typename Unit> std::wstring Widen(const std::uint8_t* data, std::size_t size)
{
    std::wstring text(size / sizeof(Unit), L'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        Unit unit;
        std::memcpy(&unit, data + i * sizeof(Unit), sizeof unit);
        text[i] = static_cast<wchar_t>(unit);
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The references rely on the C locale's classification, the one the launcher's %i uses.
    std::setlocale(LC_ALL, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Whole wchar_t units reach any value, negative ones included; UTF-16 units bring lone
    // surrogates; single bytes let the plain-text seed files read as text.
    CheckText(Widen<wchar_t>(data, size), data, size, "wchar_t");
    CheckText(Widen<char16_t>(data, size), data, size, "UTF-16");
    CheckText(Widen<std::uint8_t>(data, size), data, size, "byte");
    return 0;
}
