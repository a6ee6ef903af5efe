// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// Reads the renderer's five values and explains every refusal.
#include "argument_reader.h"

#include <algorithm>
#include <array>

namespace
{

constexpr std::array<std::wstring_view, 5> ValueNames{L"width", L"height", L"fullScreen", L"vsync",
                                                      L"referenceRasterizer"};
// A command line can be 32767 characters long; the message shows its start.
constexpr std::size_t ShownCharacters = 120;

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// "0", or an optional minus and digits without a leading zero.
bool IsPlainDecimal(std::wstring_view token)
{
    const std::wstring_view digits = !token.empty() && token[0] == L'-' ? token.substr(1) : token;
    if (digits.empty() || (digits[0] == L'0' && (digits.size() > 1 || token.size() > 1)))
        return false;
    return std::all_of(digits.begin(), digits.end(), IsDigit);
}

// The value of a plain decimal, held at a bound once it leaves the range of interest.
std::int32_t ValueOf(std::wstring_view token)
{
    const bool negative = token[0] == L'-';
    std::int64_t value = 0;
    for (const wchar_t c : negative ? token.substr(1) : token)
    {
        value = value * 10 + (c - L'0');
        if (value > MaxRendererSize)
            return negative ? -1 : MaxRendererSize + 1;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

// The text in quotes; a long one only its start, then its length.
std::wstring QuotedExcerpt(std::wstring_view text)
{
    if (text.size() > ShownCharacters)
        return L"\"" + std::wstring(text.substr(0, ShownCharacters)) + L"...\" (" +
               std::to_wstring(text.size()) + L" characters)";
    return L"\"" + std::wstring(text) + L"\"";
}

ArgumentReading Refuse(std::wstring_view text, const std::wstring& fault)
{
    std::wstring message = fault + L"\n\nExpected: ";
    message += ExpectedArgumentForm;
    message += L"\n(five decimal integers separated by single spaces, for example \"1024 768 0 0 "
               L"0\"; width and height 1 to 16384, the others 0 or 1)\nGot: ";
    message += text.empty() ? std::wstring(L"nothing") : QuotedExcerpt(text);
    return {std::nullopt, message};
}

} // namespace

ArgumentReading ReadRendererArguments(std::wstring_view text)
{
    if (text.empty())
        return Refuse(text, L"No values were given.");

    // Each value is judged as it is reached, so the first fault is the one reported.
    std::array<std::int32_t, ValueNames.size()> values{};
    std::size_t count = 0;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t space = text.find(L' ', start);
        const std::wstring_view token =
            text.substr(start, space == std::wstring_view::npos ? text.npos : space - start);
        if (token.empty())
            return Refuse(text, L"The values must be separated by single spaces, with nothing "
                                L"before the first or after the last.");
        if (count == values.size())
            return Refuse(text, L"There are more than five values.");
        const std::wstring name(ValueNames[count]);
        if (!IsPlainDecimal(token))
            return Refuse(text,
                          name + L" is not a decimal integer: " + QuotedExcerpt(token) + L".");
        const bool isSize = count < 2;
        const std::int32_t value = ValueOf(token);
        if (value < (isSize ? MinRendererSize : 0) || value > (isSize ? MaxRendererSize : 1))
            return Refuse(
                text,
                name + (isSize ? L" must be 1 to 16384, got " : L" must be 0 or 1, got ") +
                    (token.size() > ShownCharacters ? QuotedExcerpt(token) : std::wstring(token)) +
                    L".");
        values[count++] = value;
        if (space == std::wstring_view::npos)
            break;
        start = space + 1;
    }
    if (count < values.size())
        return Refuse(text, L"Missing values: " + std::to_wstring(count) + L" of five given.");
    return {RendererArguments{values[0], values[1], values[2], values[3], values[4]}, {}};
}

std::wstring_view ArgumentsAfterProgramName(std::wstring_view commandLine)
{
    std::size_t p = 0;
    if (!commandLine.empty() && commandLine[0] == L'"')
    {
        const std::size_t quote = commandLine.find(L'"', 1);
        p = quote == commandLine.npos ? commandLine.size() : quote + 1;
    }
    else
    {
        p = commandLine.find_first_of(L" \t");
        if (p == commandLine.npos)
            p = commandLine.size();
    }
    const std::size_t rest = commandLine.find_first_not_of(L" \t", p);
    return rest == commandLine.npos ? std::wstring_view{} : commandLine.substr(rest);
}
