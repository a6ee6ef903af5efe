// The window, the error box, the picture and the test report shared by the three renderers.
#include "renderer_window.h"

#include "utf8.h"

#include <algorithm>
#include <cmath>

namespace
{

// No sizing border: the client area keeps the asked size.
constexpr DWORD WindowedStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr std::size_t PathCapacity = 32768;

std::wstring OwnFileName()
{
    std::wstring path(PathCapacity, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), PathCapacity));
    return path.substr(path.find_last_of(L"\\/") + 1);
}

void ShowErrorBox(const std::wstring& text)
{
    MessageBoxW(nullptr, text.c_str(), OwnFileName().c_str(),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND | MB_TOPMOST);
}

struct NamedCode
{
    std::uint32_t code;
    const wchar_t* name;
};

// Codes the system's message table may not know, by the names the API's headers give them.
constexpr NamedCode CodeNames[] = {
    {0x8876086A, L"D3DERR_NOTAVAILABLE"},
    {0x8876086C, L"D3DERR_INVALIDCALL"},
    {0x88760868, L"D3DERR_DEVICELOST"},
    {0x8876017C, L"D3DERR_OUTOFVIDEOMEMORY"},
    {0x887A0001, L"DXGI_ERROR_INVALID_CALL"},
    {0x887A0002, L"DXGI_ERROR_NOT_FOUND"},
    {0x887A0004, L"DXGI_ERROR_UNSUPPORTED"},
    {0x80004005, L"E_FAIL"},
    {0x80070057, L"E_INVALIDARG"},
    {0x8007000E, L"E_OUTOFMEMORY"},
    {0x80004001, L"E_NOTIMPL"},
};

LRESULT CALLBACK RendererWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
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

std::wstring EnvironmentValue(const wchar_t* name)
{
    std::wstring value(PathCapacity, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), PathCapacity));
    return value;
}

} // namespace

std::wstring Hex(std::uint32_t value)
{
    std::wstring text = L"0x00000000";
    for (std::size_t i = text.size() - 1; value != 0; --i, value >>= 4)
        text[i] = L"0123456789ABCDEF"[value & 0xF];
    return text;
}

std::optional<RendererArguments> ReadCommandLine()
{
    const ArgumentReading reading =
        ReadRendererArguments(ArgumentsAfterProgramName(GetCommandLineW()));
    if (!reading.arguments)
        ShowErrorBox(L"The arguments were refused. " + reading.refusal);
    return reading.arguments;
}

int ReportFailure(std::wstring_view call, long code, std::wstring_view meaning)
{
    std::wstring text =
        std::wstring(call) + L" failed with " + Hex(static_cast<std::uint32_t>(code));
    for (const NamedCode& named : CodeNames)
    {
        if (named.code == static_cast<std::uint32_t>(code))
            text += L" (" + std::wstring(named.name) + L")";
    }
    wchar_t* system = nullptr;
    if (FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                           FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&system), 0,
                       nullptr) != 0)
    {
        std::wstring_view said(system);
        while (!said.empty() && (said.back() == L'\n' || said.back() == L'\r'))
            said.remove_suffix(1);
        text += L": ";
        text += said;
        LocalFree(system);
    }
    if (!meaning.empty())
        text += L"\n\n" + std::wstring(meaning);
    ShowErrorBox(text);
    return ApiFailedStatus;
}

HWND CreateRendererWindow(const wchar_t* caption, const RendererArguments& arguments)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = RendererWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = RendererWindowClass;
    if (RegisterClassExW(&windowClass) == 0)
    {
        ReportFailure(L"RegisterClassExW", static_cast<long>(GetLastError()));
        return nullptr;
    }

    const bool fullScreen = arguments.fullScreen != 0;
    const DWORD style = fullScreen ? WS_POPUP : WindowedStyle;
    RECT frame{0, 0, arguments.width, arguments.height};
    if (!fullScreen)
        AdjustWindowRectEx(&frame, style, FALSE, 0);
    const int position = fullScreen ? 0 : CW_USEDEFAULT;
    const HWND window = CreateWindowExW(
        fullScreen ? WS_EX_TOPMOST : 0, RendererWindowClass, caption, style, position, position,
        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    if (window == nullptr)
    {
        ReportFailure(L"CreateWindowExW", static_cast<long>(GetLastError()));
        return nullptr;
    }
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    return window;
}

bool HandleMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
        if (message.message == WM_QUIT)
            return false;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

std::array<Vertex, 3> TriangleNow()
{
    constexpr DWORD TurnMs = 4000;
    constexpr float Radius = 0.6f;
    const float turn = static_cast<float>(GetTickCount() % TurnMs) / TurnMs;
    constexpr std::array<std::uint32_t, 3> colours{0xE04030, 0x40C040, 0x4060E0};
    std::array<Vertex, 3> triangle{};
    for (std::size_t i = 0; i < triangle.size(); ++i)
    {
        const float angle = 6.2831853f * (turn + static_cast<float>(i) / 3.0f);
        triangle[i] = {Radius * std::sin(angle), Radius * std::cos(angle), colours[i]};
    }
    return triangle;
}

TextImage DrawSettingsText(std::wstring_view title, const RendererArguments& arguments,
                           std::wstring_view note)
{
    std::wstring text(title);
    text += L"\nwidth " + std::to_wstring(arguments.width) + L"   height " +
            std::to_wstring(arguments.height) + L"\nfullScreen " +
            std::to_wstring(arguments.fullScreen) + L"   vsync " +
            std::to_wstring(arguments.vsync) + L"   referenceRasterizer " +
            std::to_wstring(arguments.referenceRasterizer);
    if (!note.empty())
        text += L"\n" + std::wstring(note);
    text += L"\nEscape or the close box ends it";

    TextImage image;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    constexpr int Padding = 6;
    RECT bounds{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | DT_NOPREFIX);
    image.width = std::min<int>(bounds.right + 2 * Padding, arguments.width - TextMargin);
    image.height = std::min<int>(bounds.bottom + 2 * Padding, arguments.height - TextMargin);
    if (image.width <= 0 || image.height <= 0)
    {
        SelectObject(dc, oldFont);
        DeleteDC(dc);
        return {};
    }

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.width;
    info.bmiHeader.biHeight = -image.height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr)
    {
        const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        RECT all{0, 0, image.width, image.height};
        const HBRUSH panel = CreateSolidBrush(RGB(0x10, 0x10, 0x18));
        FillRect(dc, &all, panel);
        DeleteObject(panel);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0xFF, 0xFF, 0xFF));
        InflateRect(&all, -Padding, -Padding);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &all, DT_NOPREFIX);
        GdiFlush();
        const auto* first = static_cast<const std::uint32_t*>(bits);
        image.pixels.assign(first, first + image.width * image.height);
        SelectObject(dc, oldBitmap);
        DeleteObject(bitmap);
    }
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    if (image.pixels.empty())
        return {};
    return image;
}

void ReportFirstFrame(HWND window, std::wstring_view apiFacts)
{
    const std::wstring logPath = EnvironmentValue(L"QUORVEL_RENDERER_LOG");
    if (logPath.empty())
        return;
    RECT client{};
    GetClientRect(window, &client);
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode);
    const std::wstring line =
        L"client=" + std::to_wstring(client.right) + L"x" + std::to_wstring(client.bottom) +
        L" mode=" + std::to_wstring(mode.dmPelsWidth) + L"x" + std::to_wstring(mode.dmPelsHeight) +
        L" " + std::wstring(apiFacts) + L"\n";
    const HANDLE file =
        CreateFileW(logPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const std::string bytes = ToUtf8(line);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}
