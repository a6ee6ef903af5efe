// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// Message boxes and other dialog boxes a program shows: their text, and dismissing them.
#pragma once

#include <windows.h>

#include <string>

namespace observe
{

// The text of every static control of a message box, joined by new lines.
std::wstring MessageBoxText(HWND box);

// A dialog box of the process owned by owner, such as a message box; null when there is none.
HWND OwnedDialog(DWORD processId, HWND owner);

// Presses the box's default answer, as Enter would; its owner's modal loop then returns.
void DismissBox(HWND box);

} // namespace observe
