// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
#include "numbers.h"

#include <cmath>

namespace observe
{

// A value and a count: their types and names tell them apart.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
std::wstring DecimalText(double value, int decimals)
{
    const bool negative = value < 0;
    long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const long long scaled = std::llround(std::fabs(value) * static_cast<double>(scale));
    std::wstring text = (negative && scaled != 0 ? L"-" : L"") + std::to_wstring(scaled / scale);
    if (decimals > 0)
    {
        std::wstring fraction = std::to_wstring(scaled % scale);
        text += L"." + std::wstring(static_cast<std::size_t>(decimals) - fraction.size(), L'0') +
                fraction;
    }
    return text;
}

} // namespace observe
