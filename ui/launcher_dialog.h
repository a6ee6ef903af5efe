// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The launcher's one window: a modal dialog from the IDD_LAUNCHER template.
#pragma once

#include <windows.h>

INT_PTR CALLBACK LauncherDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
