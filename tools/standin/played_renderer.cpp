// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
#include "played_renderer.h"

#include "argument_reader.h"
#include "renderer_contract.h"

#include <windows.h>

#include <optional>
#include <string>

namespace
{

// The rules of the contract one mode breaks; "keeps" breaks none.
struct BrokenRules
{
    bool windowBesideBox = false;    // shows its window beside the box that refuses odd arguments
    bool busyMinimised = false;      // uses a fifth of a core while minimised, drawing nothing
    bool keepsModeAtClose = false;   // in full screen, the close box and Alt+F4 keep its mode
    bool commitsOnReturn = false;    // commits memory it never touches on every focus return
    bool crashesAfterFrames = false; // an access violation half a second after its first frame
    bool endsInEndSession = false;   // gives its mode back and ends inside WM_ENDSESSION
    bool refusesFullScreen = false;  // refuses every full screen with a box

    bool wrongSize = false;         // a client area 16 pixels wider than asked
    bool ignoresEscape = false;     // Escape does nothing
    bool crashes = false;           // an access violation before its window
    bool drawsMinimised = false;    // draws on, as fast as it can, while minimised
    bool keepsModeAtEnd = false;    // ends (or sees the session end) keeping its mode
    bool keepsModeAway = false;     // keeps its mode while another window is active
    bool refusesWithoutBox = false; // refuses odd arguments with a status but no box
    bool takesFocusBack = false;    // in full screen, takes the focus back when it loses it
    bool stopsBesideSecond = false; // the first started stops drawing while a second is in front
    bool tellsNoFrames = false;     // does not answer the frame count's message
    bool showsBlack = false;        // in full screen, black on the screen while it draws on
};

std::optional<BrokenRules> BrokenRulesOf(std::wstring_view mode)
{
    BrokenRules broken;
    if (mode == L"keeps")
        return broken;
    if (mode == L"wrong-size")
        broken.wrongSize = true;
    else if (mode == L"window-beside-box")
        broken.windowBesideBox = true;
    else if (mode == L"busy-minimised")
        broken.busyMinimised = true;
    else if (mode == L"keeps-mode-at-close")
        broken.keepsModeAtClose = true;
    else if (mode == L"commits-on-return")
        broken.commitsOnReturn = true;
    else if (mode == L"crashes-after-frames")
        broken.crashesAfterFrames = true;
    else if (mode == L"ends-in-endsession")
        broken.endsInEndSession = true;
    else if (mode == L"refuses-full-screen")
        broken.refusesFullScreen = true;
    else if (mode == L"ignores-escape")
        broken.ignoresEscape = true;
    else if (mode == L"crashes")
        broken.crashes = true;
    else if (mode == L"draws-minimised")
        broken.drawsMinimised = true;
    else if (mode == L"keeps-mode-at-end")
        broken.keepsModeAtEnd = true;
    else if (mode == L"keeps-mode-away")
        broken.keepsModeAway = true;
    else if (mode == L"refuses-without-box")
        broken.refusesWithoutBox = true;
    else if (mode == L"takes-focus-back")
        broken.takesFocusBack = true;
    else if (mode == L"stops-beside-second")
        broken.stopsBesideSecond = true;
    else if (mode == L"tells-no-frames")
        broken.tellsNoFrames = true;
    else if (mode == L"shows-black")
        broken.showsBlack = broken.tellsNoFrames = true;
    else if (mode == L"shows-black-counted")
        broken.showsBlack = true;
    else
        return std::nullopt;
    return broken;
}

constexpr const wchar_t* WindowClass = L"QuorvelStandinRenderer";
constexpr const wchar_t* Caption = L"Quorvel stand-in renderer";

BrokenRules broken;
DEVMODEW fullScreenMode{};
bool fullScreen = false;
// Set when an end is to keep the display's mode.
bool keepsModeAtThisEnd = false;
ULONGLONG firstFrame = 0;
// Set once it is asked to end, so the focus it loses with its window is no focus loss.
bool ending = false;
unsigned frames = 0;
const UINT framesPresentedMessage = RegisterWindowMessageW(FramesPresentedMessageName);
// Posted to itself on a focus loss, to take the focus back once the loss is over.
constexpr UINT TakeFocusMessage = WM_APP + 1;

void End(HWND window)
{
    ending = true;
    DestroyWindow(window);
}

bool TakeMode()
{
    return ChangeDisplaySettingsW(&fullScreenMode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL;
}

void GiveModeBack()
{
    ChangeDisplaySettingsW(nullptr, 0);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == framesPresentedMessage && framesPresentedMessage != 0 && !broken.tellsNoFrames)
        return frames;
    switch (message)
    {
    case TakeFocusMessage:
        SetForegroundWindow(window);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE && !broken.ignoresEscape)
            End(window);
        return 0;
    case WM_CLOSE:
        End(window);
        return 0;
    case WM_SYSCOMMAND:
        // Its own end for the command, which skips giving the mode back.
        if ((wParam & 0xFFF0) != SC_CLOSE || !broken.keepsModeAtClose)
            break;
        keepsModeAtThisEnd = true;
        End(window);
        return 0;
    case WM_ACTIVATEAPP:
        if (!fullScreen || ending)
            break;
        if (wParam == FALSE && broken.takesFocusBack)
        {
            PostMessageW(window, TakeFocusMessage, 0, 0);
            return 0;
        }
        if (wParam == FALSE)
        {
            if (!broken.keepsModeAway)
                GiveModeBack();
            ShowWindow(window, SW_MINIMIZE);
        }
        else
        {
            TakeMode();
            ShowWindow(window, SW_RESTORE);
            // The foreground process may refuse others the focus (LockSetForegroundWindow).
            if (broken.takesFocusBack)
                LockSetForegroundWindow(LSFW_LOCK);
            if (broken.commitsOnReturn)
                VirtualAlloc(nullptr, 4 << 20, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        }
        return 0;
    case WM_ENDSESSION:
        // The process may be ended as soon as this returns.
        if (wParam != FALSE && fullScreen && !broken.keepsModeAtEnd)
            GiveModeBack();
        if (wParam != FALSE && broken.endsInEndSession)
            ExitProcess(0);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The whole client area in one colour that changes with every frame; black every frame where the
// play shows what a capture of an exclusive full screen may show.
void Draw(HWND window, unsigned frame)
{
    RECT client{};
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    const bool black = broken.showsBlack && fullScreen;
    HBRUSH brush =
        CreateSolidBrush(black ? RGB(0, 0, 0) : RGB(frame * 7 % 256, frame * 3 % 256, 128));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    ReleaseDC(window, dc);
}

// True for the first of the stand-ins that run at once: it holds the name while it runs.
bool StartedFirst()
{
    CreateMutexW(nullptr, FALSE, L"QuorvelStandinFirst");
    return GetLastError() != ERROR_ALREADY_EXISTS;
}

// True while a window of another stand-in is the one in front.
bool SecondInFront(HWND window)
{
    const HWND front = GetForegroundWindow();
    wchar_t name[64] = L"";
    return front != nullptr && front != window && GetClassNameW(front, name, 64) != 0 &&
           std::wstring_view(name) == WindowClass;
}

// An access violation that nothing handles, as a write through a null pointer raises it (the
// compiler may drop such a write, the system never drops this).
void Crash()
{
    RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
}

// Keeps a core busy for the time, as work that draws nothing does.
void Spin(LONGLONG milliseconds)
{
    LARGE_INTEGER frequency{}, now{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    const LONGLONG end = now.QuadPart + frequency.QuadPart * milliseconds / 1000;
    while (now.QuadPart < end)
        QueryPerformanceCounter(&now);
}

void RegisterWindowClass()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = WindowClass;
    RegisterClassW(&windowClass);
}

HWND besideBox = nullptr;

// Shows the window beside the box as soon as the box stands, before the box reads any message.
LRESULT CALLBACK ShowBesideBox(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    wchar_t name[16] = L"";
    if (code == HC_ACTION && call->message == WM_WINDOWPOSCHANGED &&
        (reinterpret_cast<const WINDOWPOS*>(call->lParam)->flags & SWP_SHOWWINDOW) != 0 &&
        GetClassNameW(call->hwnd, name, 16) != 0 && std::wstring_view(name) == L"#32770")
        ShowWindow(besideBox, SW_SHOWNA);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The refusal's box, with a window of its own shown beside it while the box waits.
int RefuseBesideWindow(const std::wstring& refusal)
{
    RegisterWindowClass();
    besideBox =
        CreateWindowExW(0, WindowClass, Caption, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                        640, 480, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, ShowBesideBox, nullptr, GetCurrentThreadId());
    MessageBoxW(nullptr, refusal.c_str(), Caption, MB_OK | MB_ICONERROR);
    UnhookWindowsHookEx(hook);
    DestroyWindow(besideBox);
    return 2;
}

} // namespace

int PlayRenderer(std::wstring_view mode, const wchar_t* commandLine)
{
    const std::optional<BrokenRules> chosen = BrokenRulesOf(mode);
    if (!chosen)
    {
        MessageBoxW(nullptr, (L"No such play: " + std::wstring(mode)).c_str(), Caption,
                    MB_OK | MB_ICONERROR);
        return 2;
    }
    broken = *chosen;
    const ArgumentReading reading = ReadRendererArguments(ArgumentsAfterProgramName(commandLine));
    if (!reading.arguments)
    {
        if (broken.windowBesideBox)
            return RefuseBesideWindow(reading.refusal);
        if (!broken.refusesWithoutBox)
            MessageBoxW(nullptr, reading.refusal.c_str(), Caption, MB_OK | MB_ICONERROR);
        return 2;
    }
    if (broken.crashes)
        Crash();
    const RendererArguments& arguments = *reading.arguments;
    fullScreen = arguments.fullScreen != 0;
    if (fullScreen)
    {
        fullScreenMode.dmSize = sizeof fullScreenMode;
        fullScreenMode.dmPelsWidth = static_cast<DWORD>(arguments.width);
        fullScreenMode.dmPelsHeight = static_cast<DWORD>(arguments.height);
        fullScreenMode.dmBitsPerPel = 32;
        fullScreenMode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
        if (broken.refusesFullScreen || !TakeMode())
        {
            MessageBoxW(nullptr, L"The display has no such mode.", Caption, MB_OK | MB_ICONERROR);
            return 3;
        }
    }

    RegisterWindowClass();
    const DWORD style = fullScreen ? WS_POPUP : WS_OVERLAPPEDWINDOW;
    const DWORD exStyle = fullScreen ? WS_EX_TOPMOST : 0;
    RECT frame{0, 0, arguments.width + (broken.wrongSize ? 16 : 0), arguments.height};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int x = fullScreen ? 0 : CW_USEDEFAULT;
    const int y = fullScreen ? 0 : CW_USEDEFAULT;
    HWND window = CreateWindowExW(exStyle, WindowClass, Caption, style, x, y,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window)
        return 3;
    ShowWindow(window, SW_SHOW);

    const bool stopsBesideSecond = broken.stopsBesideSecond && StartedFirst();
    for (;;)
    {
        MSG message;
        bool quit = false;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        {
            if (message.message == WM_QUIT)
                quit = true;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (quit)
            break;
        if (broken.crashesAfterFrames)
        {
            if (firstFrame == 0)
                firstFrame = GetTickCount64();
            else if (GetTickCount64() - firstFrame > 500)
                Crash();
        }
        if (IsIconic(window) && broken.busyMinimised)
        {
            Spin(10);
            Sleep(40);
            continue;
        }
        if (IsIconic(window) && !broken.drawsMinimised)
        {
            WaitMessage();
            continue;
        }
        if (!stopsBesideSecond || !SecondInFront(window))
            Draw(window, ++frames);
        if (!IsIconic(window))
            Sleep(15);
    }
    if (fullScreen && !broken.keepsModeAtEnd && !keepsModeAtThisEnd)
        GiveModeBack();
    return 0;
}
