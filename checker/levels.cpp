// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
#include "levels.h"

namespace checker
{

std::optional<int> ReadLevel(std::wstring_view text)
{
    // Two digits hold the highest level; more would only be leading zeros or out of range.
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int level = 0;
    for (const wchar_t c : text)
    {
        if (c < L'0' || c > L'9')
            return std::nullopt;
        level = level * 10 + (c - L'0');
    }
    if (level < LowestLevel || level > HighestLevel)
        return std::nullopt;
    return level;
}

ChecksChoice ChooseChecks(std::span<const Check> table, int level, std::wstring_view only)
{
    ChecksChoice choice;
    for (const Check& check : table)
    {
        if (check.level <= level && std::wstring_view(check.name).find(only) != std::wstring::npos)
            choice.checks.push_back(&check);
    }
    if (choice.checks.empty())
        choice.problem = L"no check of level " + std::to_wstring(level) + L" has \"" +
                         std::wstring(only) + L"\" in its name";
    return choice;
}

} // namespace checker
