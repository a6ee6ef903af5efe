// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
#include "results.h"

namespace checker
{

const wchar_t* VerdictName(Verdict verdict)
{
    switch (verdict)
    {
    case Verdict::Pass:
        return L"PASS";
    case Verdict::Fail:
        return L"FAIL";
    case Verdict::Skip:
        return L"SKIP";
    }
    return L"";
}

std::wstring ResultLine(int number, int count, const Result& result)
{
    std::wstring line = L"[" + std::to_wstring(number) + L"/" + std::to_wstring(count) + L"] " +
                        VerdictName(result.finding.verdict) + L" " + result.check->name + L": " +
                        result.finding.reason;
    if (result.finding.verdict == Verdict::Fail)
        line += L" -- the rule: " + result.check->rule;
    return line;
}

Tally TallyOf(std::span<const Result> results)
{
    Tally tally;
    for (const Result& result : results)
    {
        tally.passed += result.finding.verdict == Verdict::Pass ? 1 : 0;
        tally.failed += result.finding.verdict == Verdict::Fail ? 1 : 0;
        tally.skipped += result.finding.verdict == Verdict::Skip ? 1 : 0;
    }
    return tally;
}

std::wstring TallyLine(const Tally& tally)
{
    return std::to_wstring(tally.passed) + L" passed, " + std::to_wstring(tally.failed) +
           L" failed, " + std::to_wstring(tally.skipped) + L" skipped";
}

} // namespace checker
