// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
#include "launcher_dialog.h"
#include "resource.h"

// The launcher is its dialog: the exit status is the dialog's result, 0 after every normal end.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    return static_cast<int>(
        DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_LAUNCHER), nullptr, LauncherDialogProc, 0));
}
