// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
#include "top_windows.h"

#include <algorithm>
#include <iterator>

namespace observe
{

namespace
{

struct Search
{
    DWORD processId;
    std::vector<HWND> found;
};

// The process is compared first: it rules out most windows with the fewest server calls.
BOOL CALLBACK CollectVisible(HWND window, LPARAM param)
{
    auto& search = *reinterpret_cast<Search*>(param); // NOLINT(performance-no-int-to-ptr)
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.processId && IsWindowVisible(window))
        search.found.push_back(window);
    return TRUE;
}

} // namespace

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = L"";
    GetClassNameW(window, name, 256);
    return name;
}

std::wstring TextOf(HWND window)
{
    std::wstring text(4096, L'\0');
    DWORD_PTR length = 0;
    // A window of a hung program answers nothing; its text is then empty.
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, 5000, &length))
        length = 0;
    text.resize(length);
    return text;
}

std::vector<HWND> VisibleWindowsOf(DWORD processId)
{
    Search search{processId, {}};
    EnumWindows(CollectVisible, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> DialogsOfProcess(DWORD processId)
{
    const std::vector<HWND> windows = VisibleWindowsOf(processId);
    std::vector<HWND> dialogs;
    std::copy_if(windows.begin(), windows.end(), std::back_inserter(dialogs),
                 [](HWND window) { return ClassOf(window) == DialogClass; });
    return dialogs;
}

HWND VisibleWindowOf(DWORD processId)
{
    const std::vector<HWND> windows = VisibleWindowsOf(processId);
    return windows.empty() ? nullptr : windows.front();
}

HWND MainWindowOf(DWORD processId)
{
    const std::vector<HWND> windows = VisibleWindowsOf(processId);
    const auto found = std::find_if(windows.begin(), windows.end(),
                                    [](HWND window) { return ClassOf(window) != DialogClass; });
    return found != windows.end() ? *found : nullptr;
}

SIZE ClientSize(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return {client.right - client.left, client.bottom - client.top};
}

RECT ClientOnScreen(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

// cppcheck-suppress constParameter
bool IsInFront(HWND window)
{
    return GetForegroundWindow() == window;
}

bool Settle(HWND window, DWORD patienceMs)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, patienceMs, &result) != 0;
}

} // namespace observe
