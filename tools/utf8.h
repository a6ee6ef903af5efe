// UTF-16 to UTF-8, for the tools' logs and reports.
#pragma once

#include <windows.h>

#include <string>

inline std::string ToUtf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int wideLength = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string utf8(size > 0 ? size : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), wideLength, utf8.data(), size, nullptr, nullptr);
    return utf8;
}
