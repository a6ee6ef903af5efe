// Quorvel_Check.exe: checks renderers against the launcher's contract from outside, as a user
// and the system see them, at a chosen level of strictness.
//   Quorvel_Check.exe [--level 1-10] [--only TEXT] [--list] [--log FILE] [--junit FILE]
//                     [RENDERER.exe ...]
#include "checks.h"
#include "display.h"
#include "renderer_contract.h"
#include "report.h"
#include "wait.h"

#include <array>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr const wchar_t* UsageText =
    L"usage: Quorvel_Check.exe [--level 1-10] [--only TEXT] [--list] [--log FILE] "
    L"[--junit FILE] [RENDERER.exe ...]";

constexpr int UsageStatus = 2;

struct Options
{
    int level = checker::DefaultLevel;
    std::wstring only;
    bool list = false;
    std::wstring log;
    std::wstring junit;
    std::vector<std::wstring> renderers;
};

// One line to the error stream naming the problem; the usage error's status.
int UsageError(const std::wstring& problem)
{
    const std::string bytes =
        checker::Utf8(L"Quorvel_Check: " + problem + L" (" + UsageText + L")\n");
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()),
              &written, nullptr);
    return UsageStatus;
}

// A level is a decimal number from 1 to 10, nothing else.
std::optional<int> ReadLevel(const std::wstring& text)
{
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int level = 0;
    for (const wchar_t c : text)
    {
        if (c < L'0' || c > L'9')
            return std::nullopt;
        level = level * 10 + (c - L'0');
    }
    if (level < checker::LowestLevel || level > checker::HighestLevel)
        return std::nullopt;
    return level;
}

std::wstring FullPath(const std::wstring& path)
{
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return path;
    std::wstring full(size, L'\0');
    full.resize(GetFullPathNameW(path.c_str(), size, full.data(), nullptr));
    return full;
}

std::wstring OwnFolder()
{
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

bool IsFile(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The options, or the status of a usage error already reported.
std::optional<Options> ReadOptions(int argc, wchar_t** argv, int& status)
{
    Options options;
    status = UsageStatus;
    for (int i = 1; i < argc; ++i)
    {
        const std::wstring argument = argv[i];
        const bool takesValue = argument == L"--level" || argument == L"--only" ||
                                argument == L"--log" || argument == L"--junit";
        if (takesValue && i + 1 >= argc)
        {
            UsageError(argument + L" needs a value");
            return std::nullopt;
        }
        if (argument == L"--level")
        {
            const std::wstring value = argv[++i];
            const std::optional<int> level = ReadLevel(value);
            if (!level)
            {
                UsageError(L"the level must be 1 to 10, got \"" + value + L"\"");
                return std::nullopt;
            }
            options.level = *level;
        }
        else if (argument == L"--only")
            options.only = argv[++i];
        else if (argument == L"--log")
            options.log = argv[++i];
        else if (argument == L"--junit")
            options.junit = argv[++i];
        else if (argument == L"--list")
            options.list = true;
        else if (argument.size() > 1 && argument[0] == L'-')
        {
            UsageError(L"unknown option " + argument);
            return std::nullopt;
        }
        else if (!IsFile(argument))
        {
            UsageError(L"no such renderer file: " + argument);
            return std::nullopt;
        }
        else
            options.renderers.push_back(FullPath(argument));
    }
    if (options.renderers.empty() && !options.list)
    {
        constexpr std::array<std::wstring_view, 3> names{OpenGlRendererFile, Direct3D9RendererFile,
                                                         Direct3D10RendererFile};
        const std::wstring folder = OwnFolder();
        for (const std::wstring_view name : names)
        {
            if (IsFile(folder + std::wstring(name)))
                options.renderers.push_back(folder + std::wstring(name));
        }
        if (options.renderers.empty())
        {
            UsageError(L"no renderer named, and none beside Quorvel_Check.exe in " + folder);
            return std::nullopt;
        }
    }
    status = 0;
    return options;
}

std::vector<const checker::Check*> ChecksOf(const Options& options)
{
    std::vector<const checker::Check*> chosen;
    for (const checker::Check& check : checker::Checks())
    {
        if (check.level <= options.level &&
            (options.only.empty() ||
             std::wstring(check.name).find(options.only) != std::wstring::npos))
            chosen.push_back(&check);
    }
    return chosen;
}

std::wstring FileName(const std::wstring& path)
{
    return path.substr(path.find_last_of(L"\\/") + 1);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    int status = 0;
    const std::optional<Options> options = ReadOptions(argc, argv, status);
    if (!options)
        return status;
    const std::vector<const checker::Check*> checks = ChecksOf(*options);
    checker::Report report;
    if (options->list)
    {
        for (const checker::Check* check : checks)
            report.Line(std::wstring(check->name) + L" (level " + std::to_wstring(check->level) +
                        L"): " + check->rule);
        return 0;
    }
    if (checks.empty())
        return UsageError(L"no check of level " + std::to_wstring(options->level) + L" has \"" +
                          options->only + L"\" in its name");
    if (!options->log.empty() && !report.OpenLog(options->log))
        return UsageError(report.Problem());

    // A crash of a renderer is reported here, with its code, instead of in a box of the system's.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);

    for (const std::wstring& fact : checker::MachineFacts())
        report.LogLine(fact);
    report.LogLine(
        L"Level " + std::to_wstring(options->level) +
        (options->only.empty() ? L"" : L", only checks with \"" + options->only + L"\""));
    report.LogLine(L"");

    const int count = static_cast<int>(checks.size() * options->renderers.size());
    int number = 0;
    std::vector<checker::Result> results;
    for (const std::wstring& renderer : options->renderers)
    {
        const checker::RendererUnderCheck checked{renderer, FileName(renderer),
                                                  observe::CurrentMode()};
        report.Line(L"Checking " + renderer + L" at level " + std::to_wstring(options->level));
        for (const checker::Check* check : checks)
        {
            const ULONGLONG start = observe::Now();
            checker::Finding finding = check->run(checked);
            results.push_back({checked.name, check, std::move(finding), observe::Now() - start});
            report.Line(checker::ResultLine(++number, count, results.back()));
        }
    }
    int passed = 0, failed = 0, skipped = 0;
    for (const checker::Result& result : results)
    {
        passed += result.finding.verdict == checker::Verdict::Pass ? 1 : 0;
        failed += result.finding.verdict == checker::Verdict::Fail ? 1 : 0;
        skipped += result.finding.verdict == checker::Verdict::Skip ? 1 : 0;
    }
    report.Line(std::to_wstring(passed) + L" passed, " + std::to_wstring(failed) + L" failed, " +
                std::to_wstring(skipped) + L" skipped");
    if (!options->junit.empty() && !checker::WriteJUnit(options->junit, results))
        return UsageError(L"cannot write the JUnit file " + options->junit);
    return failed == 0 ? 0 : 1;
}
