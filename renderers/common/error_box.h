// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The renderer's error box: the call that failed, the code it returned with the code's name and
// the system's text for it, and what that means for the user. Every check returns false after
// the box, so a caller ends with ApiFailedStatus.
#pragma once

#include <windows.h>

#include <string_view>

// Shows the text in the box, captioned with the renderer's name (its window's caption); the
// renderer's window is hidden first, so no window that looks alive stands behind the box.
void ShowErrorBox(std::wstring_view text);

// The box for a call that failed with this code (an HRESULT or a system error code).
bool ReportFailure(std::wstring_view call, long code, std::wstring_view meaning = {});

// The box for a condition that is no failed call: the text alone, with no code.
bool ReportCondition(std::wstring_view text);

// Checks an HRESULT where the call is made: true when it succeeded, else the box.
inline bool Check(HRESULT result, std::wstring_view call, std::wstring_view meaning = {})
{
    return SUCCEEDED(result) || ReportFailure(call, result, meaning);
}

// Checks a call that says why it failed through GetLastError: true when it succeeded, else the
// box with that error.
inline bool CheckLastError(bool succeeded, std::wstring_view call, std::wstring_view meaning = {})
{
    return succeeded || ReportFailure(call, static_cast<long>(GetLastError()), meaning);
}

// Checks a ChangeDisplaySettingsW result, which is none of the codes above: the box names it
// (DISP_CHANGE_BADMODE and the others).
bool CheckDisplayChange(LONG result, std::wstring_view call, std::wstring_view meaning = {});
