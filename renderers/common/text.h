// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// Text as the samples, the checker and the tools write it: UTF-8 for files and pipes, codes and
// colours in hexadecimal, sizes as the boxes and reports give them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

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

// UTF-8 bytes, as files and pipes hold them, as text; a malformed sequence reads as U+FFFD.
inline std::wstring FromUtf8(std::string_view bytes)
{
    std::wstring text(bytes.size(), L'\0');
    text.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                            static_cast<int>(text.size()))));
    return text;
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
