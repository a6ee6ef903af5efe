// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The rows of the plays' table (tools/standin/plays.txt), as the trial kit and the checker's
// tests read them: what the checker must say of the stand-in renderer playing each.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plays
{

struct Row
{
    std::wstring line;    // the row as written, for reports
    std::wstring play;    // the stand-in's mode (QUORVEL_STANDIN_PLAY)
    std::wstring level;   // the level to run at, 1 to 10
    std::wstring check;   // the one check to run, or "-" for every check of the level
    std::wstring verdict; // PASS, FAIL or SKIP
    std::wstring seen;    // part of the check's line, or of the closing count for "-"
};

inline bool IsName(std::wstring_view word)
{
    if (word.empty())
        return false;
    for (const wchar_t c : word)
    {
        if (!((c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'-'))
            return false;
    }
    return true;
}

// What is wrong with a row, or nothing: names of lower-case letters, digits and hyphens, a level
// 1 to 10, a verdict PASS, FAIL or SKIP (PASS for every check together), a text seen.
inline std::wstring Problem(const Row& row)
{
    static constexpr std::wstring_view Levels[] = {L"1", L"2", L"3", L"4", L"5",
                                                   L"6", L"7", L"8", L"9", L"10"};
    bool level = false;
    for (const std::wstring_view known : Levels)
        level = level || row.level == known;
    if (!IsName(row.play) || !IsName(row.check))
        return L"the play and the check are lower-case letters, digits and hyphens";
    if (!level)
        return L"the level is 1 to 10";
    if (row.verdict != L"PASS" && row.verdict != L"FAIL" && row.verdict != L"SKIP")
        return L"the verdict is PASS, FAIL or SKIP";
    if (row.check == L"-" && row.verdict != L"PASS")
        return L"every check together can only PASS";
    if (row.seen.empty())
        return L"a row has five fields";
    return {};
}

// The table's rows, those with a problem too: lines of four words apart by spaces, then the
// text seen, the rest of the line; empty lines and lines that start with "#" are notes.
inline std::vector<Row> ReadRows(std::wstring_view text)
{
    std::vector<Row> rows;
    while (!text.empty())
    {
        const std::size_t end = text.find(L'\n');
        std::wstring_view line = text.substr(0, end);
        text = end == std::wstring_view::npos ? std::wstring_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == L'\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == L'#')
            continue;
        Row row;
        row.line = line;
        std::wstring* words[] = {&row.play, &row.level, &row.check, &row.verdict};
        std::wstring_view rest = line;
        for (std::wstring* word : words)
        {
            const std::size_t start = rest.find_first_not_of(L' ');
            rest = start == std::wstring_view::npos ? std::wstring_view{} : rest.substr(start);
            const std::size_t stop = rest.find(L' ');
            *word = rest.substr(0, stop);
            rest = stop == std::wstring_view::npos ? std::wstring_view{} : rest.substr(stop);
        }
        const std::size_t start = rest.find_first_not_of(L' ');
        row.seen = start == std::wstring_view::npos ? std::wstring_view{} : rest.substr(start);
        rows.push_back(row);
    }
    return rows;
}

} // namespace plays
