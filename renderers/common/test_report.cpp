// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The test channel's log lines.
#include "test_report.h"

#include "renderer_contract.h"
#include "text.h"

#include <array>
#include <cwchar>
#include <string>

namespace
{

// A variable that holds a path.
std::wstring Variable(const wchar_t* name)
{
    std::wstring value(PathCapacity, L'\0');
    const DWORD length =
        GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(PathCapacity));
    value.resize(length < PathCapacity ? length : 0);
    return value;
}

std::wstring LogPath()
{
    return Variable(L"QUORVEL_RENDERER_LOG");
}

// How often each stand-in entry has been used, by its place in the variable.
constexpr std::size_t MaxStandIns = 8;
std::array<unsigned long, MaxStandIns> StandInsUsed{}; // NOLINT(*-avoid-non-const-global-variables)

void AppendLine(const std::wstring& line)
{
    const std::wstring path = LogPath();
    if (path.empty())
        return;
    const HANDLE file =
        CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const std::string bytes = ToUtf8(line + L"\n");
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

std::wstring PixelText(const std::optional<std::uint32_t>& pixel)
{
    return pixel ? Hex(*pixel) : L"unread";
}

} // namespace

bool StandsIn(std::wstring_view call, long& result)
{
    const std::wstring entries = Variable(L"QUORVEL_RENDERER_STANDIN");
    std::size_t start = 0;
    for (std::size_t entry = 0; entry < MaxStandIns && start < entries.size(); ++entry)
    {
        std::size_t end = entries.find(L';', start);
        if (end == std::wstring::npos)
            end = entries.size();
        const std::wstring_view text = std::wstring_view(entries).substr(start, end - start);
        start = end + 1;
        const std::size_t equals = text.rfind(L'=');
        const std::size_t times = text.rfind(L'*');
        if (equals == std::wstring_view::npos || times == std::wstring_view::npos ||
            times < equals || text.substr(0, equals) != call)
            continue;
        const std::wstring code(text.substr(equals + 1, times - equals - 1));
        const unsigned long count =
            wcstoul(std::wstring(text.substr(times + 1)).c_str(), nullptr, 10);
        if (StandInsUsed[entry] >= count)
            return false;
        ++StandInsUsed[entry];
        result = static_cast<long>(wcstoul(code.c_str(), nullptr, 16));
        return true;
    }
    return false;
}

void ReportReleased(std::wstring_view name, unsigned long referencesLeft)
{
    AppendLine(L"state=stopped " + std::wstring(name) + L"References=" +
               std::to_wstring(referencesLeft));
}

TestReport::TestReport(const RendererArguments& arguments)
    : width_(arguments.width), height_(arguments.height), wanted_(!LogPath().empty())
{
}

void TestReport::FrameDrawn(HWND window, int framesPresented)
{
    if (!wanted_ || !reportNext_)
        return;
    reportNext_ = false;
    RECT client{};
    GetClientRect(window, &client);
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode);
    const DeviceFacts facts = Facts();
    std::wstring line = L"state=drawing frames=" + std::to_wstring(framesPresented) + L" client=" +
                        std::to_wstring(client.right) + L"x" + std::to_wstring(client.bottom) +
                        L" mode=" + std::to_wstring(mode.dmPelsWidth) + L"x" +
                        std::to_wstring(mode.dmPelsHeight) + L" api=" + std::wstring(facts.api) +
                        L" interval=" + std::to_wstring(facts.interval) + L" device=" +
                        std::wstring(facts.device);
    if (facts.swapChainFullScreen)
        line += L" dxgiFullScreen=" + std::to_wstring(*facts.swapChainFullScreen);
    // The triangle always covers the centre; the bottom-right corner keeps the clear colour.
    line += L" center=" + PixelText(ReadPixel(width_ / 2, height_ / 2)) + L" corner=" +
            PixelText(ReadPixel(width_ - 1, height_ - 1));
    AppendLine(line);
}

void TestReport::DrawingStopped(int framesPresented)
{
    if (!wanted_ || reportNext_)
        return;
    reportNext_ = true;
    AppendLine(L"state=waiting frames=" + std::to_wstring(framesPresented));
}
