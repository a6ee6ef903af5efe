#include "report.h"

#include "display.h"
#include "machine.h"
#include "numbers.h"

#include <algorithm>
#include <set>

#ifndef QUORVEL_VERSION
#error "QUORVEL_VERSION is given by the build"
#endif

namespace checker
{

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

namespace
{

void WriteAll(HANDLE file, const std::string& bytes)
{
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

// To a console as its own characters; to a file or a pipe as UTF-8.
void WriteOut(const std::wstring& text)
{
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(out, &mode))
        WriteConsoleW(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    else
        WriteAll(out, Utf8(text));
}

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

std::string XmlEscaped(const std::wstring& text)
{
    std::string escaped;
    for (const char c : Utf8(text))
    {
        switch (c)
        {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\n' || c == '\t')
                escaped += c;
        }
    }
    return escaped;
}

std::string Seconds(ULONGLONG milliseconds)
{
    return Utf8(observe::DecimalText(static_cast<double>(milliseconds) / 1000.0, 3));
}

} // namespace

bool Report::OpenLog(const std::wstring& path)
{
    if (log_ != INVALID_HANDLE_VALUE)
        CloseHandle(log_);
    log_ = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log_ == INVALID_HANDLE_VALUE)
    {
        const DWORD error = GetLastError();
        problem_ = L"cannot write the log " + path + L": error " + std::to_wstring(error);
        return false;
    }
    return true;
}

void Report::Line(const std::wstring& text)
{
    WriteOut(text + L"\n");
    LogLine(text);
}

void Report::LogLine(const std::wstring& text)
{
    if (log_ != INVALID_HANDLE_VALUE)
        WriteAll(log_, Utf8(text + L"\r\n"));
}

Report::~Report()
{
    if (log_ != INVALID_HANDLE_VALUE)
        CloseHandle(log_);
}

std::wstring ResultLine(int number, int count, const Result& result)
{
    std::wstring line = L"[" + std::to_wstring(number) + L"/" + std::to_wstring(count) + L"] " +
                        VerdictName(result.finding.verdict) + L" " + result.check->name + L": " +
                        result.finding.reason;
    if (result.finding.verdict == Verdict::Fail)
        line += std::wstring(L" -- the rule: ") + result.check->rule;
    return line;
}

std::vector<std::wstring> MachineFacts()
{
    std::vector<std::wstring> facts;
    facts.emplace_back(L"Quorvel_Check " QUORVEL_VERSION);
    facts.push_back(L"System: " + observe::WindowsVersion());
    facts.push_back(L"Display adapter: " + observe::DisplayAdapter());
    const observe::Mode mode = observe::CurrentMode();
    facts.push_back(L"Display mode: " + observe::ModeText(mode) + L", " +
                    std::to_wstring(mode.bits) + L"-bit colour, " +
                    std::to_wstring(mode.frequency) + L" Hz");
    std::set<std::pair<DWORD, DWORD>> sizes;
    for (const observe::Mode& listed : observe::ModesOfDisplay())
    {
        if (listed.bits == 32)
            sizes.insert({listed.width, listed.height});
    }
    std::wstring modes;
    for (const auto& [width, height] : sizes)
        modes +=
            (modes.empty() ? L"" : L", ") + std::to_wstring(width) + L"x" + std::to_wstring(height);
    facts.push_back(L"Display modes in 32-bit colour: " + modes);
    facts.push_back(L"DPI: " + std::to_wstring(observe::ScreenDpi()));
    const observe::VerticalBlank blank = observe::MeasureVerticalBlank();
    if (blank.periodUs)
    {
        facts.push_back(L"Vertical blank: every " +
                        observe::DecimalText(*blank.periodUs / 1000.0, 2) + L" ms");
    }
    else
        facts.push_back(L"Vertical blank: none seen (" + blank.reason + L")");
    return facts;
}

bool WriteJUnit(const std::wstring& path, const std::vector<Result>& results)
{
    std::vector<std::wstring> renderers;
    for (const Result& result : results)
    {
        if (std::find(renderers.begin(), renderers.end(), result.renderer) == renderers.end())
            renderers.push_back(result.renderer);
    }
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                      "\n"
                      R"(<testsuites name="Quorvel_Check">)"
                      "\n";
    for (const std::wstring& renderer : renderers)
    {
        int tests = 0, failures = 0, skipped = 0;
        ULONGLONG milliseconds = 0;
        std::string cases;
        for (const Result& result : results)
        {
            if (result.renderer != renderer)
                continue;
            ++tests;
            milliseconds += result.milliseconds;
            cases += "    <testcase classname=\"" + XmlEscaped(renderer) + "\" name=\"" +
                     XmlEscaped(result.check->name) + "\" time=\"" + Seconds(result.milliseconds) +
                     "\"";
            if (result.finding.verdict == Verdict::Pass)
            {
                cases += "/>\n";
                continue;
            }
            const bool failed = result.finding.verdict == Verdict::Fail;
            failures += failed ? 1 : 0;
            skipped += failed ? 0 : 1;
            cases += ">\n      <" + std::string(failed ? "failure" : "skipped") + " message=\"" +
                     XmlEscaped(result.finding.reason) + "\">" +
                     (failed ? XmlEscaped(result.check->rule) : std::string()) + "</" +
                     (failed ? "failure" : "skipped") + ">\n    </testcase>\n";
        }
        xml += "  <testsuite name=\"" + XmlEscaped(renderer) + "\" tests=\"" +
               std::to_string(tests) + "\" failures=\"" + std::to_string(failures) +
               R"(" errors="0" skipped=")" + std::to_string(skipped) + R"(" time=")" +
               Seconds(milliseconds) + "\">\n" + cases + "  </testsuite>\n";
    }
    xml += "</testsuites>\n";
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, xml.data(), static_cast<DWORD>(xml.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == xml.size();
}

} // namespace checker
