// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The plays' table as the trial kit and the checker's tests read it: rows of four words and a
// text, notes and empty lines passed over, and a row that is not names and numbers refused, so
// that nothing else ever reaches the checker's command line.
#include "plays.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(PlaysTable, RowsAreFourWordsAndTheRestOfTheLine)
{
    const std::vector<plays::Row> rows = plays::ReadRows(
        L"# a note\r\n"
        L"\r\n"
        L"wrong-size   1  start-defaults  FAIL   a client area of 1040 x 768\r\n"
        L"keeps 9 - PASS 14 passed, 0 failed, 1 skipped\n"
        L"refuses-without-box 5 odd-arguments-refused FAIL \"\": no box (ended with 2)");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].play, L"wrong-size");
    EXPECT_EQ(rows[0].level, L"1");
    EXPECT_EQ(rows[0].check, L"start-defaults");
    EXPECT_EQ(rows[0].verdict, L"FAIL");
    EXPECT_EQ(rows[0].seen, L"a client area of 1040 x 768");
    EXPECT_EQ(rows[0].line, L"wrong-size   1  start-defaults  FAIL   a client area of 1040 x 768");
    EXPECT_EQ(rows[1].check, L"-");
    EXPECT_EQ(rows[1].seen, L"14 passed, 0 failed, 1 skipped");
    EXPECT_EQ(rows[2].seen, L"\"\": no box (ended with 2)");
    for (const plays::Row& row : rows)
        EXPECT_EQ(plays::Problem(row), L"") << row.line;
}

struct Refused
{
    const wchar_t* line;
    const wchar_t* problem;
};

TEST(PlaysTable, ARowThatIsNotNamesAndNumbersIsRefused)
{
    const Refused cases[] = {
        {L"keeps&calc 1 start-defaults PASS x", L"the play and the check are"},
        {L"keeps 1 start-defaults\"&calc&\" PASS x", L"the play and the check are"},
        {L"Keeps 1 start-defaults PASS x", L"the play and the check are"},
        {L"keeps 1 %PATH% PASS x", L"the play and the check are"},
        {L"keeps 0 start-defaults PASS x", L"the level is 1 to 10"},
        {L"keeps 11 start-defaults PASS x", L"the level is 1 to 10"},
        {L"keeps 1x start-defaults PASS x", L"the level is 1 to 10"},
        {L"keeps 01 start-defaults PASS x", L"the level is 1 to 10"},
        {L"keeps 1 start-defaults pass x", L"the verdict is PASS, FAIL or SKIP"},
        {L"keeps 1 - FAIL x", L"every check together can only PASS"},
        {L"keeps 1 start-defaults PASS", L"a row has five fields"},
        {L"keeps", L"the play and the check are"},
    };
    for (const Refused& c : cases)
    {
        const std::vector<plays::Row> rows = plays::ReadRows(c.line);
        ASSERT_EQ(rows.size(), 1u) << c.line;
        EXPECT_EQ(plays::Problem(rows[0]).rfind(c.problem, 0), 0u)
            << c.line << ": " << plays::Problem(rows[0]);
    }
}

} // namespace
