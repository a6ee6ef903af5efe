// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// Command lines the launcher never writes: the renderer survives them, and refuses them with a
// box and a non-zero status.
#include "check_steps.h"

#include "numbers.h"
#include "wait.h"

#include <array>
#include <vector>

namespace checker
{

namespace
{

// What the launcher never writes: wrong counts, signs, other bases, out of range, odd spacing.
constexpr std::array<std::wstring_view, 15> OddArgumentTexts{
    L"",
    L"1024 768 0 0",
    L"1024 768 0 0 0 0",
    L"+1024 768 0 0 0",
    L"-1024 768 0 0 0",
    L"0x400 768 0 0 0",
    L"01024 768 0 0 0",
    L"0 768 0 0 0",
    L"16385 768 0 0 0",
    L"1024 768 2 0 0",
    L"1024  768 0 0 0",
    L"1024 768 0 0 0 ",
    L"99999999999999999999 768 0 0 0",
    L"wide 768 0 0 0",
    L"1024 768 0 0 x",
};

std::vector<std::wstring> OddArguments()
{
    return {OddArgumentTexts.begin(), OddArgumentTexts.end()};
}

} // namespace

Finding SurviveOddArguments(const RendererUnderCheck& renderer)
{
    const auto judge = [](std::size_t, WatchedStart& start,
                          WatchedStart::FirstReaction reaction) -> std::optional<std::wstring>
    {
        switch (reaction)
        {
        case WatchedStart::FirstReaction::Window:
            PostEnding(start.Window(), Ending::WmClose);
            return start.Close();
        case WatchedStart::FirstReaction::Box:
            if (const auto status = observe::WaitForExit(start.Process(), EndBoundMs);
                status && observe::IsCrashStatus(*status))
                return L"crashed after its box with " + observe::StatusText(*status);
            else if (!status)
                return L"still running after " + SecondsText(EndBoundMs) +
                       L" after its box was answered";
            break;
        case WatchedStart::FirstReaction::Ended:
            if (observe::IsCrashStatus(start.Status()))
                return L"crashed with " + observe::StatusText(start.Status());
            break;
        case WatchedStart::FirstReaction::Nothing:
            break;
        }
        return std::nullopt;
    };
    if (auto failure = JudgeEachStart(renderer, OddArguments(), judge))
        return *failure;
    return Pass(std::to_wstring(OddArgumentTexts.size()) + L" command lines: no crash, no hang");
}

Finding RefuseOddArguments(const RendererUnderCheck& renderer)
{
    const auto judge = [](std::size_t, WatchedStart& start,
                          WatchedStart::FirstReaction reaction) -> std::optional<std::wstring>
    {
        if (reaction == WatchedStart::FirstReaction::Box && !start.WindowBesideBox().empty())
            return start.WindowBesideBox() + L" beside its box";
        if (reaction == WatchedStart::FirstReaction::Box)
            return start.WaitForRefusalEnd();
        return L"no box, " + start.Describe();
    };
    if (auto failure = JudgeEachStart(renderer, OddArguments(), judge))
        return *failure;
    return Pass(std::to_wstring(OddArgumentTexts.size()) +
                L" command lines: each an error box, then a non-zero status");
}

} // namespace checker
