// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The window, the frame loop and the bench's two signals, shared by the three minimal programs.
#include "minimal_program.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace
{

constexpr DWORD WindowedStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr wchar_t WindowClass[] = L"QuorvelMinimalProgram";

UINT g_frameCountMessage = 0;
LRESULT g_frames = 0;

LRESULT CALLBACK MinimalWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == g_frameCountMessage && message != 0)
        return g_frames;
    switch (message)
    {
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE)
            PostQuitMessage(0);
        return 0;
    case WM_CLOSE:
        // The program releases what it made while the window still exists, then destroys it.
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Appends one line to the file QUORVEL_RENDERER_LOG names, if it names one.
void AppendLogLine(const char* line)
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"QUORVEL_RENDERER_LOG", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    const HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
    CloseHandle(file);
}

// A whole decimal number from 0 to 16384.
bool ReadValue(const wchar_t* text, int& value)
{
    wchar_t* end = nullptr;
    const long read = std::wcstol(text, &end, 10);
    if (end == text || *end != L'\0' || read < 0 || read > 16384)
        return false;
    value = static_cast<int>(read);
    return true;
}

// The five values the renderers take; windowed only, so fullScreen and referenceRasterizer
// must be 0. False when the command line is not of that form.
bool ReadMinimalArguments(MinimalArguments& arguments)
{
    int values[5] = {};
    if (__argc != 6)
        return false;
    for (int i = 0; i < 5; ++i)
    {
        if (!ReadValue(__wargv[i + 1], values[i]))
            return false;
    }
    arguments = {values[0], values[1], values[3]};
    return values[0] > 0 && values[1] > 0 && values[2] == 0 && values[3] <= 1 && values[4] == 0;
}

HWND CreateMinimalWindow(const wchar_t* caption, const MinimalArguments& arguments)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    g_frameCountMessage = RegisterWindowMessageW(FramesPresentedMessageName);
    WNDCLASSW windowClass{};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = MinimalWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = WindowClass;
    if (RegisterClassW(&windowClass) == 0)
        return nullptr;
    RECT frame{0, 0, arguments.width, arguments.height};
    AdjustWindowRectEx(&frame, WindowedStyle, FALSE, 0);
    const HWND window = CreateWindowExW(
        0, WindowClass, caption, WindowedStyle, CW_USEDEFAULT, CW_USEDEFAULT,
        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    if (window != nullptr)
    {
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
    }
    return window;
}

} // namespace

bool NextFrame(HWND window)
{
    MSG message;
    for (;;)
    {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        {
            if (message.message == WM_QUIT)
                return false;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Nobody sees a frame of a minimised window.
        if (!IsIconic(window))
            return true;
        WaitMessage();
    }
}

void FrameDrawn(HWND window, const wchar_t* api)
{
    if (g_frames != 0)
        return;
    RECT client{};
    GetClientRect(window, &client);
    char line[128];
    std::snprintf(line, sizeof line, "client=%ldx%ld api=%ls\n", client.right, client.bottom, api);
    AppendLogLine(line);
}

void FramePresented()
{
    ++g_frames;
}

int RunMinimalProgram(const wchar_t* caption,
                      int (*run)(HWND window, const MinimalArguments& arguments))
{
    MinimalArguments arguments;
    if (!ReadMinimalArguments(arguments))
        return 2;
    const HWND window = CreateMinimalWindow(caption, arguments);
    if (window == nullptr)
        return MinimalFailure(L"CreateWindowExW", static_cast<long>(GetLastError()));
    const int status = run(window, arguments);
    DestroyWindow(window);
    return status;
}

int MinimalFailure(const wchar_t* call, long code)
{
    char line[160];
    std::snprintf(line, sizeof line, "failed=%ls code=0x%08lX\n", call,
                  static_cast<unsigned long>(code));
    AppendLogLine(line);
    return MinimalFailedStatus;
}
