// The test channel's log lines.
#include "test_report.h"

#include "text.h"

#include <string>

namespace
{

constexpr std::size_t PathCapacity = 32768;

std::wstring LogPath()
{
    std::wstring value(PathCapacity, L'\0');
    value.resize(GetEnvironmentVariableW(L"QUORVEL_RENDERER_LOG", value.data(), PathCapacity));
    return value;
}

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

bool TestReportWanted()
{
    return !LogPath().empty();
}

void ReportFrame(HWND window, int framesPresented, const FirstFrameFacts& facts)
{
    RECT client{};
    GetClientRect(window, &client);
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode);
    std::wstring line = L"state=drawing frames=" + std::to_wstring(framesPresented) + L" client=" +
                        std::to_wstring(client.right) + L"x" + std::to_wstring(client.bottom) +
                        L" mode=" + std::to_wstring(mode.dmPelsWidth) + L"x" +
                        std::to_wstring(mode.dmPelsHeight) + L" api=" + std::wstring(facts.api) +
                        L" interval=" + std::to_wstring(facts.interval) + L" device=" +
                        std::wstring(facts.device);
    if (facts.swapChainFullScreen)
        line += L" dxgiFullScreen=" + std::to_wstring(*facts.swapChainFullScreen);
    line += L" center=" + PixelText(facts.center) + L" corner=" + PixelText(facts.corner);
    AppendLine(line);
}

void ReportWaiting(int framesPresented)
{
    AppendLine(L"state=waiting frames=" + std::to_wstring(framesPresented));
}
