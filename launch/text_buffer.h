// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// Appending to fixed-capacity, nul-terminated wide-character buffers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

// Length of the nul-terminated text in buffer; the whole capacity when no terminator is there.
inline std::size_t TextLength(std::span<const wchar_t> buffer)
{
    // A plain loop: std::find is unrolled four times over, which the launcher cannot afford.
    std::size_t length = 0;
    while (length < buffer.size() && buffer[length] != L'\0')
        ++length;
    return length;
}

// Appends text after the buffer's current text. When it does not fit, nothing is appended and
// the result is false, so a caller never works with a silently shortened text.
[[nodiscard]] inline bool AppendText(std::span<wchar_t> buffer, std::wstring_view text)
{
    const std::size_t length = TextLength(buffer);
    if (length >= buffer.size() || text.size() >= buffer.size() - length)
    {
        return false;
    }
    std::copy(text.begin(), text.end(), buffer.begin() + static_cast<std::ptrdiff_t>(length));
    buffer[length + text.size()] = L'\0';
    return true;
}

// Our own digits rather than msvcrt's formatting: the same text natively and under Wine, and no
// printf family linked into the launcher.
[[nodiscard]] inline bool AppendDigits(std::span<wchar_t> buffer, std::uint32_t magnitude,
                                       bool negative)
{
    wchar_t digits[11];
    std::size_t first = std::size(digits);
    do
    {
        digits[--first] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative)
    {
        digits[--first] = L'-';
    }
    return AppendText(buffer, std::wstring_view(digits + first, std::size(digits) - first));
}

// Appends value in signed decimal, as the %i conversion of the formatted-output functions writes
// it.
[[nodiscard]] inline bool AppendDecimal(std::span<wchar_t> buffer, std::int32_t value)
{
    const std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    return AppendDigits(buffer, magnitude, value < 0);
}

// Appends value in unsigned decimal, as the system writes its error codes.
[[nodiscard]] inline bool AppendUnsigned(std::span<wchar_t> buffer, std::uint32_t value)
{
    return AppendDigits(buffer, value, false);
}
