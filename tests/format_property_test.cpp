// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The argument string a renderer receives, for extreme and pseudo-random values: it must read back,
// with a reader of its own, to exactly the five values.
#include "renderer_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{

using Values = std::array<std::int32_t, 5>;

std::string Narrow(std::wstring_view text)
{
    std::string narrow;
    for (const wchar_t c : text)
        narrow += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    return narrow;
}

// What keeps buffer from being the five values, single spaces between them and nothing around
// them; empty when nothing does.
std::string ReadBackProblem(const ArgumentString& buffer, const Values& values)
{
    const auto terminator = std::find(buffer.begin(), buffer.end(), L'\0');
    if (terminator == buffer.end())
        return "no terminator within the capacity";
    const std::wstring text(buffer.begin(), terminator);
    if (text.size() > 59)
        return "longer than 59 characters: " + Narrow(text);

    std::size_t start = 0;
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        const std::size_t stop = i + 1 < values.size() ? text.find(L' ', start) : text.size();
        if (stop == std::wstring::npos)
            return "fewer than five values: " + Narrow(text);
        const std::wstring token = text.substr(start, stop - start);
        start = stop + 1;

        // stoll alone would let white space, a plus sign or a leading zero through; a renderer
        // reading with %i would take that zero for an octal prefix.
        const std::size_t digits = token.starts_with(L'-') ? 1 : 0;
        if (digits == token.size() ||
            token.find_first_not_of(L"0123456789", digits) != std::wstring::npos ||
            (token[digits] == L'0' && token.size() > digits + 1))
            return "value " + std::to_string(i) +
                   " is not a plain decimal integer: " + Narrow(text);
        if (std::stoll(token) != values[i])
            return "value " + std::to_string(i) + " reads back differently: " + Narrow(text);
    }
    return {};
}

TEST(FormatRendererArguments, ReadsBackForEveryExtremeCombinationAndRandomValues)
{
    constexpr std::int32_t extremes[] = {std::numeric_limits<std::int32_t>::min(), -1, 0, 1,
                                         std::numeric_limits<std::int32_t>::max()};
    std::vector<Values> cases;
    for (std::size_t combination = 0; combination < 5 * 5 * 5 * 5 * 5; ++combination)
    {
        Values values{};
        for (std::size_t i = 0, rest = combination; i < values.size(); ++i, rest /= 5)
            values[i] = extremes[rest % 5];
        cases.push_back(values);
    }
    // Random bits shifted right by a random amount give every length of number, either sign.
    std::mt19937 random(20240611);
    for (int n = 0; n < 4000; ++n)
    {
        Values values{};
        for (std::int32_t& value : values)
            value = static_cast<std::int32_t>(random()) >> (random() % 32);
        cases.push_back(values);
    }

    for (const Values& v : cases)
    {
        const ArgumentString text = FormatRendererArguments({v[0], v[1], v[2], v[3], v[4]});
        ASSERT_EQ(ReadBackProblem(text, v), "")
            << "values " << v[0] << ' ' << v[1] << ' ' << v[2] << ' ' << v[3] << ' ' << v[4];
    }
}

} // namespace
