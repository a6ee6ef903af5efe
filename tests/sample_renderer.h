// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// What the tests see of a renderer built on the samples' skeleton, from outside: its window, found
// by the skeleton's class, and the frames it has presented, which it answers to the skeleton's
// registered message.
#pragma once

#include "harness.h"
#include "renderer_window.h"

#include <windows.h>

namespace test
{

struct RendererWindowSearch
{
    DWORD processId;
    bool visibleOnly;
    HWND found;
};

inline BOOL CALLBACK FindRendererWindow(HWND window, LPARAM param)
{
    auto& search = *reinterpret_cast<RendererWindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if ((search.processId == 0 || owner == search.processId) &&
        (!search.visibleOnly || IsWindowVisible(window)) &&
        harness::ClassOf(window) == RendererWindowClass)
    {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

// The visible renderer window of a process, or of any process when processId is 0.
inline HWND RendererWindowOf(DWORD processId)
{
    RendererWindowSearch search{processId, true, nullptr};
    EnumWindows(FindRendererWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Whether the process has a renderer window at all, shown or hidden.
inline bool HasRendererWindow(DWORD processId)
{
    RendererWindowSearch search{processId, false, nullptr};
    EnumWindows(FindRendererWindow, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
}

// The frames a renderer has presented so far; -1 when it does not answer.
inline int FramesPresented(HWND window)
{
    static const UINT message = RegisterWindowMessageW(FramesPresentedMessageName);
    DWORD_PTR frames = 0;
    if (SendMessageTimeoutW(window, message, 0, 0, SMTO_NORMAL, harness::PatienceMs, &frames) == 0)
        return -1;
    return static_cast<int>(frames);
}

// Whether the renderer presents at least two more frames than it had: the picture changes.
inline bool FramesGoOn(HWND window)
{
    const int before = FramesPresented(window);
    return before >= 0 && harness::WaitFor([&] { return FramesPresented(window) >= before + 2; });
}

} // namespace test
