// The contract checker against stand-in renderers that each play one row of the plays' table:
// the check of the rule a play breaks fails on it and names what it saw, while the stand-in that
// keeps every rule passes; usage errors end with 2 and a line naming the problem. The checker on
// the samples runs as a test of its own (tests/CMakeLists.txt).
#include "harness.h"
#include "plays.h"

#include <gtest/gtest.h>

#include <sstream>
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

// One row of the plays' table (tools/standin/plays.txt, copied beside this program).
struct Expected
{
    std::wstring play;    // the stand-in's mode
    std::wstring level;   // the level to run at
    std::wstring check;   // the one check to run, or "-" for every check of the level
    std::wstring verdict; // PASS, FAIL or SKIP
    std::wstring seen;    // part of the check's line, or of the closing count for "-"
};

// The table's rows: four words apart by spaces, then the rest of the line; "#" lines are notes.
std::vector<Expected> ReadPlays()
{
    const std::wstring text =
        harness::ReadUtf8File(harness::FolderOf(harness::ModulePath()) + L"plays.txt");
    std::vector<Expected> rows;
    std::wistringstream lines(text);
    std::wstring line;
    while (std::getline(lines, line))
    {
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        if (line.empty() || line[0] == L'#')
            continue;
        std::wistringstream fields(line);
        Expected row;
        fields >> row.play >> row.level >> row.check >> row.verdict >> std::ws;
        std::getline(fields, row.seen);
        const bool verdict =
            row.verdict == L"PASS" || row.verdict == L"FAIL" || row.verdict == L"SKIP";
        if (row.seen.empty() || !verdict || (row.check == L"-" && row.verdict != L"PASS"))
            ADD_FAILURE() << "not a row of five fields, with PASS, FAIL or SKIP (PASS for every "
                             "check): "
                          << line;
        else
            rows.push_back(row);
    }
    return rows;
}

// The closing count of a run of one check with that verdict.
std::wstring CountOfOne(const std::wstring& verdict)
{
    const bool passed = verdict == L"PASS", failed = verdict == L"FAIL";
    return std::wstring(passed ? L"1" : L"0") + L" passed, " + (failed ? L"1" : L"0") +
           L" failed, " + (passed || failed ? L"0" : L"1") + L" skipped";
}

// The line of the check's verdict in the output, or nothing.
std::wstring LineOf(const std::wstring& out, const std::wstring& verdict, const std::wstring& check)
{
    const std::size_t start = out.find(L"] " + verdict + L" " + check + L": ");
    if (start == std::wstring::npos)
        return {};
    return out.substr(start, out.find(L'\n', start) - start);
}

TEST_F(CheckerTest, EachPlayGetsTheVerdictItsRowExpects)
{
    const std::vector<Expected> rows = ReadPlays();
    ASSERT_FALSE(rows.empty());
    for (const Expected& row : rows)
    {
        SCOPED_TRACE(testing::Message()
                     << row.play << " against " << row.check << " at level " << row.level);
        SetEnvironmentVariableW(L"QUORVEL_STANDIN_PLAY", row.play.c_str());
        const bool every = row.check == L"-";
        const std::wstring log = harness::MakeTempFolder(L"checker") + L"check.log";
        const Checked checked =
            RunChecker(L"--level " + row.level + (every ? L"" : L" --only " + row.check) +
                       L" --log \"" + log + L"\" " + Standin());
        EXPECT_EQ(checked.status, row.verdict == L"FAIL" ? 1u : 0u) << checked.out;
        if (every)
        {
            EXPECT_EQ(checked.out.find(L"FAIL"), std::wstring::npos) << checked.out;
            EXPECT_NE(checked.out.find(row.seen), std::wstring::npos) << checked.out;
        }
        else
        {
            EXPECT_NE(LineOf(checked.out, row.verdict, row.check).find(row.seen),
                      std::wstring::npos)
                << checked.out;
            EXPECT_NE(checked.out.find(CountOfOne(row.verdict)), std::wstring::npos) << checked.out;
        }
        // The log starts with the machine's facts, then has the lines the console showed.
        const std::wstring logged = harness::ReadUtf8File(log);
        EXPECT_EQ(logged.rfind(L"Quorvel_Check ", 0), 0u) << logged;
        EXPECT_NE(logged.find(L"System: Windows"), std::wstring::npos) << logged;
        EXPECT_NE(logged.find(row.seen), std::wstring::npos) << logged;
    }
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
