// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The contract checker against stand-in renderers that each break one rule: the check of that
// rule fails on it and names what it saw, while the stand-in that keeps every rule passes; usage
// errors end with 2 and a line naming the problem. The checker on the samples runs as a test of
// its own (tests/CMakeLists.txt).
#include "harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct Checked
{
    DWORD status = 0;
    std::wstring out;
    std::wstring err;
};

// Runs the checker with the arguments, its output and errors each into a file of their own.
Checked RunChecker(const std::wstring& arguments)
{
    const std::wstring folder = harness::MakeTempFolder(L"checker");
    const std::wstring outPath = folder + L"out.txt";
    const std::wstring errPath = folder + L"err.txt";
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE out = CreateFileW(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                             CREATE_ALWAYS, 0, nullptr);
    HANDLE err = CreateFileW(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                             CREATE_ALWAYS, 0, nullptr);
    const std::wstring exe = harness::BinFolder() + L"Quorvel_Check.exe";
    std::wstring commandLine = L"\"" + exe + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    Checked checked;
    const BOOL started = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, folder.c_str(), &startup, &process);
    CloseHandle(out);
    CloseHandle(err);
    if (!started)
    {
        ADD_FAILURE() << "cannot start " << exe.c_str() << " error " << GetLastError();
        return checked;
    }
    // Bounded by the test's own timeout: a checker that hangs fails the test there.
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &checked.status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    checked.out = harness::ReadUtf8File(outPath);
    checked.err = harness::ReadUtf8File(errPath);
    return checked;
}

std::wstring Standin()
{
    return L"\"" + harness::StandinFolder() + L"Quorvel_D3D9.exe\"";
}

class CheckerTest : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        SetEnvironmentVariableW(L"QUORVEL_STANDIN_PLAY", nullptr);
    }
};

struct BrokenRule
{
    const wchar_t* play;  // the stand-in's mode
    const wchar_t* check; // the check that must fail on it
    const wchar_t* seen;  // part of what the check says it saw
};

TEST_F(CheckerTest, EachCheckFailsOnTheRendererThatBreaksItsRule)
{
    const BrokenRule cases[] = {
        {L"wrong-size", L"start-defaults", L"a client area of 1040 x 768"},
        // The code is the system's: 0xC0000005 here, another one after Clang's runtime.
        {L"crashes", L"start-defaults", L"it ended with exception 0xC"},
        {L"ignores-escape", L"end-escape", L"still running after 10.0 s after Escape"},
        {L"wrong-size", L"windowed-sizes", L"\"640 480 0 0 0\": a client area of 656 x 480"},
        {L"keeps-mode-at-end", L"full-screen-sizes", L"but left the display in 640 x 480"},
        {L"keeps-mode-at-end", L"session-end",
         L"the display still in 1024 x 768 when WM_ENDSESSION"},
        {L"refuses-without-box", L"odd-arguments-refused", L"\"\": no box, ended with 2"},
        {L"draws-minimised", L"minimised-idle", L"of one core over 2.0 s"},
        {L"keeps-mode-away", L"focus-loss",
         L"another window active, the display stayed in 1024 x 768"},
    };
    for (const BrokenRule& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.play << " against " << c.check);
        SetEnvironmentVariableW(L"QUORVEL_STANDIN_PLAY", c.play);
        const Checked checked =
            RunChecker(std::wstring(L"--level 6 --only ") + c.check + L" " + Standin());
        EXPECT_EQ(checked.status, 1u) << checked.out;
        const std::wstring failed = std::wstring(L"FAIL ") + c.check + L": ";
        EXPECT_NE(checked.out.find(failed), std::wstring::npos) << checked.out;
        EXPECT_NE(checked.out.find(c.seen), std::wstring::npos) << checked.out;
        EXPECT_NE(checked.out.find(L"0 passed, 1 failed, 0 skipped"), std::wstring::npos)
            << checked.out;
    }
}

TEST_F(CheckerTest, TheRendererThatKeepsEveryRulePassesEveryCheckButTheLongRun)
{
    SetEnvironmentVariableW(L"QUORVEL_STANDIN_PLAY", L"keeps");
    const std::wstring folder = harness::MakeTempFolder(L"checker");
    const std::wstring log = folder + L"check.log";
    const std::wstring junit = folder + L"check.xml";
    const Checked checked =
        RunChecker(L"--level 9 --log \"" + log + L"\" --junit \"" + junit + L"\" " + Standin());
    EXPECT_EQ(checked.status, 0u) << checked.out;
    EXPECT_EQ(checked.out.find(L"FAIL"), std::wstring::npos) << checked.out;
    // Under Wine only the vertical blank cannot be seen.
    EXPECT_NE(checked.out.find(L"14 passed, 0 failed, 1 skipped\n"), std::wstring::npos)
        << checked.out;
    // The run ends by saying where its log is.
    const std::wstring told = L"The log: " + log + L"\n";
    ASSERT_GE(checked.out.size(), told.size()) << checked.out;
    EXPECT_EQ(checked.out.substr(checked.out.size() - told.size()), told) << checked.out;
    const std::wstring logged = harness::ReadUtf8File(log);
    EXPECT_EQ(logged.rfind(L"Quorvel_Check ", 0), 0u) << logged;
    EXPECT_NE(logged.find(L"System: Windows"), std::wstring::npos) << logged;
    EXPECT_NE(logged.find(L"14 passed, 0 failed, 1 skipped"), std::wstring::npos) << logged;
    // The JUnit file is written at the end, as UTF-8 (its form is checked natively).
    const std::wstring xml = harness::ReadUtf8File(junit);
    EXPECT_EQ(xml.rfind(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u) << xml;
    EXPECT_NE(xml.find(L"tests=\"15\" failures=\"0\" errors=\"0\" skipped=\"1\""),
              std::wstring::npos)
        << xml;
}

TEST_F(CheckerTest, AFileThatIsNoProgramFailsWithTheSystemsReason)
{
    const std::wstring folder = harness::MakeTempFolder(L"noprogram");
    ASSERT_TRUE(harness::WriteFileBytes(folder + L"Quorvel_OGL.exe", "not a program\r\n"));
    const Checked checked = RunChecker(L"--level 1 \"" + folder + L"Quorvel_OGL.exe\"");
    EXPECT_EQ(checked.status, 1u) << checked.out;
    EXPECT_NE(checked.out.find(L"FAIL start-defaults: it would not start: "), std::wstring::npos)
        << checked.out;
    EXPECT_NE(checked.out.find(L"0 passed, 2 failed, 0 skipped"), std::wstring::npos)
        << checked.out;
}

struct UsageCase
{
    const wchar_t* arguments;
    const wchar_t* message;
};

TEST_F(CheckerTest, UsageErrorsEndWithTwoAndALineNamingTheProblem)
{
    const UsageCase cases[] = {
        {L"--fast", L"Quorvel_Check: unknown option --fast ("},
        {L"--level 11", L"Quorvel_Check: the level must be 1 to 10, got \"11\" ("},
        {L"--level 0", L"Quorvel_Check: the level must be 1 to 10, got \"0\" ("},
        {L"--level", L"Quorvel_Check: --level needs a value ("},
        {L"Z:\\nowhere\\Quorvel_D3D9.exe",
         L"Quorvel_Check: no such renderer file: Z:\\nowhere\\Quorvel_D3D9.exe ("},
        // The files a run writes are tried before any check runs: error 3 is ERROR_PATH_NOT_FOUND
        // (System Error Codes (0-499)), as the folder does not exist.
        {L"--log Z:\\nowhere\\check.txt",
         L"Quorvel_Check: cannot write the log Z:\\nowhere\\check.txt: error 3 ("},
        {L"--junit Z:\\nowhere\\check.xml",
         L"Quorvel_Check: cannot write the JUnit file Z:\\nowhere\\check.xml: error 3 ("},
    };
    for (const UsageCase& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        const Checked checked = RunChecker(c.arguments);
        EXPECT_EQ(checked.status, 2u);
        EXPECT_EQ(checked.err.rfind(c.message, 0), 0u) << checked.err;
        EXPECT_EQ(checked.err.find(L'\n'), checked.err.size() - 1)
            << "not one line: " << checked.err;
        EXPECT_TRUE(checked.out.empty()) << checked.out;
    }
}

} // namespace
