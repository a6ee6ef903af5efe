// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// libFuzzer target for the renderers' argument reader: it must accept a text exactly when the
// launcher's own formatter writes that text for five in-range values, found here another way.
#include "argument_reader.h"
#include "renderer_rules.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

namespace
{

[[noreturn]] void Fail(const char* what, const std::wstring& text)
{
    std::fprintf(stderr, "fuzz_argument_reader: %s, text of %zu characters:", what, text.size());
    for (const wchar_t c : text)
        std::fprintf(stderr, " %X", static_cast<unsigned>(c));
    std::fprintf(stderr, "\n");
    std::abort();
}

// Scans five numbers with swscanf, then keeps them only when the launcher's formatter writes
// exactly the text back and every value is in its range.
std::optional<RendererArguments> Reference(const std::wstring& text)
{
    long long v[5] = {};
    int consumed = -1;
    if (std::swscanf(text.c_str(), L"%lld %lld %lld %lld %lld%n", &v[0], &v[1], &v[2], &v[3], &v[4],
                     &consumed) != 5 ||
        consumed != static_cast<int>(text.size()))
        return std::nullopt;
    for (int i = 0; i < 5; ++i)
    {
        const long long low = i < 2 ? 1 : 0;
        const long long high = i < 2 ? MaxRendererSize : 1;
        if (v[i] < low || v[i] > high)
            return std::nullopt;
    }
    const RendererArguments arguments{
        static_cast<std::int32_t>(v[0]), static_cast<std::int32_t>(v[1]),
        static_cast<std::int32_t>(v[2]), static_cast<std::int32_t>(v[3]),
        static_cast<std::int32_t>(v[4])};
    if (text != FormatRendererArguments(arguments).data())
        return std::nullopt;
    return arguments;
}

void Check(const std::wstring& text)
{
    const ArgumentReading reading = ReadRendererArguments(text);
    const std::optional<RendererArguments> expected = Reference(text);
    if (reading.arguments.has_value() != expected.has_value())
        Fail(expected ? "refused a text the launcher writes"
                      : "accepted a text the launcher never writes",
             text);
    if (expected)
    {
        const RendererArguments& got = *reading.arguments;
        if (got.width != expected->width || got.height != expected->height ||
            got.fullScreen != expected->fullScreen || got.vsync != expected->vsync ||
            got.referenceRasterizer != expected->referenceRasterizer || !reading.refusal.empty())
            Fail("read other values than were written", text);
        return;
    }
    if (reading.refusal.find(ExpectedArgumentForm) == std::wstring::npos ||
        reading.refusal.find(L"Got: ") == std::wstring::npos)
        Fail("refusal does not show the expected form and what it got", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Single bytes keep the seeds readable; whole wchar_t units reach every character.
    std::wstring bytes(size, L'\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<wchar_t>(data[i]);
    Check(bytes);
    std::wstring units(size / sizeof(wchar_t), L'\0');
    std::memcpy(units.data(), data, units.size() * sizeof(wchar_t));
    Check(units);
    return 0;
}
