// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
#include "focus.h"

#include "top_windows.h"
#include "wait.h"

#include <array>

namespace observe
{

namespace
{

// In front once the window's thread and the one that had the focus have handled what the change
// sent them, so a program that takes the focus straight back is seen doing so.
bool StaysInFront(HWND window, HWND before, DWORD patienceMs)
{
    if (!WaitFor([&] { return IsInFront(window); }, patienceMs))
        return false;
    Settle(window, patienceMs);
    if (before != nullptr && before != window)
        Settle(before, patienceMs);
    return IsInFront(window);
}

// A press and release of Alt, as the keyboard makes it. The LockSetForegroundWindow page: the
// system enables SetForegroundWindow again when the user presses the ALT key; the
// SetForegroundWindow page: a process may set the foreground when it received the last input
// event. Both key strokes go before the call, so the release reaches the window that had the
// focus, never the observer's own; that window may take a lone Alt as its menu key, as it would
// from a user.
bool PressAlt()
{
    // INPUT holds its keyboard part in a union, as SendInput's page defines it.
    KEYBDINPUT press{};
    press.wVk = VK_MENU;
    KEYBDINPUT release = press;
    release.dwFlags = KEYEVENTF_KEYUP;
    std::array<INPUT, 2> keys{};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki = press;   // NOLINT(cppcoreguidelines-pro-type-union-access)
    keys[1].ki = release; // NOLINT(cppcoreguidelines-pro-type-union-access)
    return SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT)) == keys.size();
}

} // namespace

// The SetForegroundWindow page: the system restricts which processes may set the foreground
// window; its return value and GetForegroundWindow tell whether it did.
FocusMove MoveFocus(HWND window, DWORD patienceMs)
{
    FocusMove move;
    const HWND before = GetForegroundWindow();
    if (before == window)
    {
        move.inFront = true;
        move.way = L"none needed, it was in front already";
        return move;
    }
    const bool set = SetForegroundWindow(window) != FALSE;
    move.way = std::wstring(L"SetForegroundWindow (") + (set ? L"TRUE" : L"FALSE") + L")";
    if (StaysInFront(window, before, patienceMs))
    {
        move.inFront = true;
        return move;
    }
    if (!PressAlt())
    {
        move.way += L", then an Alt key press by SendInput, which the system refused";
        return move;
    }
    // The key strokes are the foreground thread's to handle first.
    const HWND focused = GetForegroundWindow();
    if (focused != nullptr)
        Settle(focused, patienceMs);
    const bool setAgain = SetForegroundWindow(window) != FALSE;
    move.way += std::wstring(L", then an Alt key press by SendInput and SetForegroundWindow (") +
                (setAgain ? L"TRUE" : L"FALSE") + L")";
    move.inFront = StaysInFront(window, focused, patienceMs);
    return move;
}

} // namespace observe
