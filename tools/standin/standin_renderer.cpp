// Stand-in for the Quorvel renderers, built as Quorvel_OGL.exe, Quorvel_D3D9.exe and
// Quorvel_D3D10.exe for the launcher's tests, the soak and the bench: it starts fast and logs what
// it received. Never shipped; the sample renderers are in renderers/.

#include <windows.h>

#include "text.h"

#include <array>
#include <cstdint>
#include <cwchar>
#include <optional>
#include <string>

namespace
{

// The longest path Windows accepts, so the own path is always read whole.
constexpr DWORD PathCapacity = 32768;
constexpr int ArgumentCount = 5;
constexpr int MalformedExitCode = 2;
constexpr int TextMargin = 16;

struct Settings
{
    int width = 0;
    int height = 0;
    int fullScreen = 0;
    int vsync = 0;
    int referenceRasterizer = 0;
};

// Text painted by the window; set once before the window exists.
std::wstring g_paintText;

std::wstring GetOwnPath()
{
    std::wstring path(PathCapacity, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), PathCapacity);
    path.resize(length < PathCapacity ? length : 0);
    return path;
}

std::wstring GetWorkingFolder()
{
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    if (size == 0)
        return {};
    std::wstring folder(size, L'\0');
    const DWORD length = GetCurrentDirectoryW(size, folder.data());
    folder.resize(length < size ? length : 0);
    return folder;
}

std::wstring FileNameOf(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The value of an environment variable, or nothing when it is not set.
std::optional<std::wstring> GetEnvironment(const wchar_t* name)
{
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return std::nullopt;
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
    if (length >= size)
        return std::nullopt;
    value.resize(length);
    return value;
}

// What follows the program name, skipped the way Windows does for argv[0].
std::wstring ArgumentsOf(const wchar_t* commandLine)
{
    const wchar_t* p = commandLine;
    if (*p == L'"')
    {
        ++p;
        while (*p != L'\0' && *p != L'"')
            ++p;
        if (*p == L'"')
            ++p;
    }
    else
    {
        while (*p != L'\0' && *p != L' ' && *p != L'\t')
            ++p;
    }
    while (*p == L' ' || *p == L'\t')
        ++p;
    return p;
}

// One WriteFile on an append-only handle, so lines from concurrent runs never interleave.
void AppendLogLine(const std::wstring& logPath, const std::wstring& line)
{
    const HANDLE file =
        CreateFileW(logPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const std::string bytes = ToUtf8(line) + "\n";
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// One optionally negative decimal integer that fits in 32 bits, advancing past it.
std::optional<int> ParseInteger(const wchar_t*& p)
{
    const bool negative = *p == L'-';
    if (negative)
        ++p;
    if (*p < L'0' || *p > L'9')
        return std::nullopt;
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p)
    {
        value = value * 10 + (*p - L'0');
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

// Exactly five integers separated by single spaces, with nothing before or after.
std::optional<Settings> ParseSettings(const std::wstring& arguments)
{
    std::array<int, ArgumentCount> values{};
    const wchar_t* p = arguments.c_str();
    for (int i = 0; i < ArgumentCount; ++i)
    {
        if (i > 0 && *p++ != L' ')
            return std::nullopt;
        const std::optional<int> value = ParseInteger(p);
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    if (*p != L'\0')
        return std::nullopt;
    return Settings{values[0], values[1], values[2], values[3], values[4]};
}

std::wstring Words(int value, const wchar_t* zero, const wchar_t* one)
{
    if (value == 0)
        return zero;
    if (value == 1)
        return one;
    return std::to_wstring(value);
}

std::wstring DescribeRun(const std::wstring& fileName, const std::wstring& folder,
                         const Settings& settings)
{
    std::wstring text = fileName + L"\n\n";
    text += L"Resolution: " + std::to_wstring(settings.width) + L" x " +
            std::to_wstring(settings.height) + L"\n";
    text += L"Full screen: " + Words(settings.fullScreen, L"no", L"yes") + L"\n";
    text += L"Vsync: " + Words(settings.vsync, L"off", L"on") + L"\n";
    text += L"Reference rasterizer: " + Words(settings.referenceRasterizer, L"off", L"on");
    text += L"\n\nWorking folder: " + folder;
    text += L"\n\nPress Escape to close";
    return text;
}

void Paint(HWND window)
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    RECT area;
    GetClientRect(window, &area);
    InflateRect(&area, -TextMargin, -TextMargin);
    const HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextW(dc, g_paintText.c_str(), static_cast<int>(g_paintText.size()), &area,
              DT_LEFT | DT_TOP | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, oldFont);
    EndPaint(window, &paint);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT:
        Paint(window);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE)
            DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// A window whose client area has the requested size, or a borderless one over the primary screen.
HWND CreateRendererWindow(HINSTANCE instance, const std::wstring& caption, const Settings& settings)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"QuorvelStandinRenderer";
    if (RegisterClassExW(&windowClass) == 0)
        return nullptr;

    if (settings.fullScreen != 0)
    {
        return CreateWindowExW(0, windowClass.lpszClassName, caption.c_str(), WS_POPUP | WS_VISIBLE,
                               0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                               nullptr, nullptr, instance, nullptr);
    }
    RECT frame{0, 0, settings.width, settings.height};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    return CreateWindowExW(0, windowClass.lpszClassName, caption.c_str(),
                           WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                           frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                           instance, nullptr);
}

int RunMessageLoop()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
    {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    const std::wstring ownPath = GetOwnPath();
    const std::wstring fileName = FileNameOf(ownPath);
    const std::wstring folder = GetWorkingFolder();
    const wchar_t* commandLine = GetCommandLineW();
    const std::wstring arguments = ArgumentsOf(commandLine);

    if (const auto logPath = GetEnvironment(L"QUORVEL_STANDIN_LOG"); logPath && !logPath->empty())
    {
        AppendLogLine(*logPath, L"pid=" + std::to_wstring(GetCurrentProcessId()) + L"\texe=" +
                                    ownPath + L"\tcwd=" + folder + L"\targs=" + arguments +
                                    L"\tcmdline=" + commandLine);
    }
    if (const auto exitCode = GetEnvironment(L"QUORVEL_STANDIN_EXIT"))
        return static_cast<int>(std::wcstol(exitCode->c_str(), nullptr, 10));

    const std::optional<Settings> settings = ParseSettings(arguments);
    if (!settings)
    {
        const std::wstring message =
            L"Expected five integers \"width height fullScreen vsync referenceRasterizer\" "
            L"separated by single spaces, got: \"" +
            arguments + L"\"";
        MessageBoxW(nullptr, message.c_str(), fileName.c_str(), MB_OK | MB_ICONERROR);
        return MalformedExitCode;
    }

    g_paintText = DescribeRun(fileName, folder, *settings);
    const HWND window = CreateRendererWindow(instance, fileName, *settings);
    if (window == nullptr)
        return 1;
    SetForegroundWindow(window);
    return RunMessageLoop();
}
