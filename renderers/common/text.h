// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// Text for the error box and the test report: UTF-8 for files, codes and colours in hexadecimal.
#pragma once

#include <windows.h>

#include <cstdint>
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

// "0x" and eight upper-case hexadecimal digits, as codes are written in the API's documentation.
inline std::wstring Hex(std::uint32_t value)
{
    std::wstring text = L"0x00000000";
    for (std::size_t i = text.size() - 1; value != 0; --i, value >>= 4)
        text[i] = L"0123456789ABCDEF"[value & 0xF];
    return text;
}

// A size as the error boxes write it: "1680 x 1020".
inline std::wstring SizeText(long width, long height)
{
    return std::to_wstring(width) + L" x " + std::to_wstring(height);
}
