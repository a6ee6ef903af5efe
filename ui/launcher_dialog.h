// The launcher's one window: a modal dialog from the IDD_LAUNCHER template.
#pragma once

#include <windows.h>

INT_PTR CALLBACK LauncherDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
