// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// What the two bench drivers share: the clock, text formatting, the summary of a set of runs and
// the Wine version the figures were taken on.
#pragma once

#include "harness.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace bench
{

inline LONGLONG Now()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

inline LONGLONG TicksPerSecond()
{
    static const LONGLONG frequency = []
    {
        LARGE_INTEGER value;
        QueryPerformanceFrequency(&value);
        return value.QuadPart;
    }();
    return frequency;
}

inline double Milliseconds(LONGLONG from, LONGLONG to)
{
    return static_cast<double>(to - from) * 1000.0 / static_cast<double>(TicksPerSecond());
}

inline std::string Format(const char* format, ...)
{
    char buffer[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
    return buffer;
}

struct Summary
{
    double median;
    double min;
    double max;
    double q1;
    double q3;
};

// Quartiles by linear interpolation between the order statistics.
inline double Quantile(const std::vector<double>& sorted, double p)
{
    const double position = p * static_cast<double>(sorted.size() - 1);
    const std::size_t below = static_cast<std::size_t>(std::floor(position));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double fraction = position - static_cast<double>(below);
    return sorted[below] + fraction * (sorted[above] - sorted[below]);
}

// All zero for no values.
inline Summary Summarize(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    return {Quantile(values, 0.5), values.front(), values.back(), Quantile(values, 0.25),
            Quantile(values, 0.75)};
}

inline std::string WineVersion()
{
    using VersionFunction = const char* (*)();
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const FARPROC address = ntdll ? GetProcAddress(ntdll, "wine_get_version") : nullptr;
    if (!address)
        return "not Wine";
    // Through void (*)(), the one function type GCC lets any other be cast to without warning.
    const auto function = reinterpret_cast<VersionFunction>(reinterpret_cast<void (*)()>(address));
    return std::string("Wine ") + function();
}

// Local date and time to the minute, as the reports' first line gives it.
inline std::string LocalTimeText()
{
    SYSTEMTIME time;
    GetLocalTime(&time);
    return Format("%04u-%02u-%02u %02u:%02u", time.wYear, time.wMonth, time.wDay, time.wHour,
                  time.wMinute);
}

// Writes the report to standard output and, when a path is given, to that file; the exit status.
inline int PrintReport(const std::string& report, const std::wstring& outputPath)
{
    std::fwrite(report.data(), 1, report.size(), stdout);
    std::fflush(stdout);
    if (!outputPath.empty() && !harness::WriteFileBytes(outputPath, report))
    {
        std::fprintf(stderr, "cannot write the report to %ls\n", outputPath.c_str());
        return 1;
    }
    return 0;
}

} // namespace bench
