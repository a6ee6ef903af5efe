// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// Moving the keyboard focus to a window the ways Windows lets a program do it, and confirming
// that the window is really in front afterwards.
#pragma once

#include <windows.h>

#include <string>

namespace observe
{

struct FocusMove
{
    bool inFront = false; // GetForegroundWindow named the window, and still did once it settled
    std::wstring way;     // the ways tried, in words, for a log
};

// Brings the window to the front: SetForegroundWindow first; when the system refuses that (the
// foreground lock), an Alt key press synthesised with SendInput, which lifts the lock, then
// SetForegroundWindow again. Waits at most the patience for each try to show.
FocusMove MoveFocus(HWND window, DWORD patienceMs = 2000);

} // namespace observe
