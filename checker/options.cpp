// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
#include "options.h"

namespace checker
{

OptionsReading ReadOptions(std::span<const std::wstring_view> arguments)
{
    Options options;
    const auto refused = [](std::wstring problem) {
        return OptionsReading{{}, std::move(problem)};
    };
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::wstring_view argument = arguments[i];
        const bool takesValue = argument == L"--level" || argument == L"--only" ||
                                argument == L"--log" || argument == L"--junit";
        if (takesValue && i + 1 >= arguments.size())
            return refused(std::wstring(argument) + L" needs a value");
        if (argument == L"--level")
        {
            const std::wstring_view value = arguments[++i];
            const std::optional<int> level = ReadLevel(value);
            if (!level)
                return refused(L"the level must be " + std::to_wstring(LowestLevel) + L" to " +
                               std::to_wstring(HighestLevel) + L", got \"" + std::wstring(value) +
                               L"\"");
            options.level = *level;
        }
        else if (argument == L"--only")
            options.only = arguments[++i];
        else if (argument == L"--log")
            options.log = arguments[++i];
        else if (argument == L"--junit")
            options.junit = arguments[++i];
        else if (argument == L"--list")
            options.list = true;
        else if (argument.size() > 1 && argument[0] == L'-')
            return refused(L"unknown option " + std::wstring(argument));
        else
            options.renderers.emplace_back(argument);
    }
    return {std::move(options), {}};
}

std::wstring UsageText()
{
    return L"usage: Quorvel_Check.exe [--level " + std::to_wstring(LowestLevel) + L"-" +
           std::to_wstring(HighestLevel) +
           L"] [--only TEXT] [--list] [--log FILE] [--junit FILE] [RENDERER.exe ...]";
}

std::wstring UsageLine(std::wstring_view problem)
{
    return L"Quorvel_Check: " + std::wstring(problem) + L" (" + UsageText() + L")";
}

} // namespace checker
