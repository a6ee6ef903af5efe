// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
#include "junit.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace checker
{

namespace
{

// The markup characters and the references written for them.
constexpr std::array<std::pair<wchar_t, std::wstring_view>, 4> References{{
    {L'&', L"&amp;"},
    {L'<', L"&lt;"},
    {L'>', L"&gt;"},
    {L'"', L"&quot;"},
}};

// The reference written for a markup character; empty for any other character.
std::wstring_view ReferenceFor(wchar_t c)
{
    const auto found = std::find_if(References.begin(), References.end(),
                                    [c](const auto& reference) { return reference.first == c; });
    return found != References.end() ? found->second : std::wstring_view{};
}

// Text for an attribute's value or an element's content: the markup characters as references,
// control characters other than the line feed and the tab left out (XML 1.0 allows no others).
std::wstring Escaped(std::wstring_view text)
{
    std::wstring escaped;
    for (const wchar_t c : text)
    {
        if (const std::wstring_view reference = ReferenceFor(c); !reference.empty())
            escaped += reference;
        else if (c >= 0x20 || c == L'\n' || c == L'\t')
            escaped += c;
    }
    return escaped;
}

// "1.234": seconds with three decimals.
std::wstring Seconds(std::uint64_t milliseconds)
{
    const std::wstring fraction = std::to_wstring(milliseconds % 1000);
    return std::to_wstring(milliseconds / 1000) + L"." + std::wstring(3 - fraction.size(), L'0') +
           fraction;
}

} // namespace

std::wstring JUnitXml(std::span<const Result> results)
{
    std::vector<std::wstring> renderers;
    for (const Result& result : results)
    {
        if (std::find(renderers.begin(), renderers.end(), result.renderer) == renderers.end())
            renderers.push_back(result.renderer);
    }
    std::wstring xml = LR"(<?xml version="1.0" encoding="UTF-8"?>)"
                       L"\n"
                       LR"(<testsuites name="Quorvel_Check">)"
                       L"\n";
    for (const std::wstring& renderer : renderers)
    {
        int tests = 0, failures = 0, skipped = 0;
        std::uint64_t milliseconds = 0;
        std::wstring cases;
        for (const Result& result : results)
        {
            if (result.renderer != renderer)
                continue;
            ++tests;
            milliseconds += result.milliseconds;
            cases += L"    <testcase classname=\"" + Escaped(renderer) + L"\" name=\"" +
                     Escaped(result.check->name) + L"\" time=\"" + Seconds(result.milliseconds) +
                     L"\"";
            if (result.finding.verdict == Verdict::Pass)
            {
                cases += L"/>\n";
                continue;
            }
            const bool failed = result.finding.verdict == Verdict::Fail;
            const std::wstring element = failed ? L"failure" : L"skipped";
            failures += failed ? 1 : 0;
            skipped += failed ? 0 : 1;
            // A failure says the rule it broke; a skip has only its reason.
            cases +=
                L">\n      <" + element + L" message=\"" + Escaped(result.finding.reason) + L"\">";
            if (failed)
                cases += Escaped(result.check->rule);
            cases += L"</" + element + L">\n    </testcase>\n";
        }
        xml += L"  <testsuite name=\"" + Escaped(renderer) + L"\" tests=\"" +
               std::to_wstring(tests) + L"\" failures=\"" + std::to_wstring(failures) +
               LR"(" errors="0" skipped=")" + std::to_wstring(skipped) + LR"(" time=")" +
               Seconds(milliseconds) + L"\">\n" + cases + L"  </testsuite>\n";
    }
    xml += L"</testsuites>\n";
    return xml;
}

} // namespace checker
