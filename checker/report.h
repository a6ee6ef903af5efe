// What the checker says: one line per check as it ends on the console and in the log, the
// machine's facts first in the log, and the JUnit XML for CI.
#pragma once

#include "checks.h"

#include <string>
#include <vector>

namespace checker
{

struct Result
{
    std::wstring renderer; // file name
    const Check* check;
    Finding finding;
    ULONGLONG milliseconds;
};

// Writes to the console, and to the log when one is asked for.
class Report
{
  public:
    // False when the log cannot be written; the reason is then in Problem().
    bool OpenLog(const std::wstring& path);
    const std::wstring& Problem() const
    {
        return problem_;
    }
    // A line to the console and the log.
    void Line(const std::wstring& text);
    // A line to the log only.
    void LogLine(const std::wstring& text);
    ~Report();

  private:
    HANDLE log_ = INVALID_HANDLE_VALUE;
    std::wstring problem_;
};

// "[k/N] PASS name: reason"; a failure's line gives the rule too.
std::wstring ResultLine(int number, int count, const Result& result);

// The machine's facts, one a line: Windows, the display adapter and its modes, DPI, the
// checker's version.
std::vector<std::wstring> MachineFacts();

// The results as JUnit XML: one test suite per renderer, one test case per check.
bool WriteJUnit(const std::wstring& path, const std::vector<Result>& results);

// Text as UTF-8.
std::string Utf8(const std::wstring& text);

} // namespace checker
