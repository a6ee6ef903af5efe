// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
#include "launcher_dialog.h"

#include "launch_renderer.h"
#include "renderer_rules.h"
#include "resource.h"

namespace
{

// Fills the two lists in table order and sets the defaults; every run starts from these.
void InitLauncherDialog(HWND dialog)
{
    for (const RendererEntry& entry : RendererTable)
    {
        SendDlgItemMessageW(dialog, IDC_RENDER_API, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(entry.text.data()));
    }
    SendDlgItemMessageW(dialog, IDC_RENDER_API, CB_SETCURSEL, DefaultRenderer, 0);

    for (const std::wstring_view resolution : ResolutionList)
    {
        SendDlgItemMessageW(dialog, IDC_RESOLUTION, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(resolution.data()));
    }
    SendDlgItemMessageW(dialog, IDC_RESOLUTION, CB_SETCURSEL, DefaultResolution, 0);

    CheckDlgButton(dialog, IDC_WINDOWED, BST_CHECKED);
}

// Launch is off while a start is under way and while its error box is open, whose modal loop
// would otherwise run the Launch commands queued behind it (a double click, a held Enter) and
// stack up boxes; after a failure it is on again. A started renderer leaves it off for good, and
// the dialog closes.
void LaunchOnce(HWND dialog)
{
    HWND launch = GetDlgItem(dialog, IDC_BTN_LAUNCH);
    if (!IsWindowEnabled(launch))
        return;
    const bool hadFocus = GetFocus() == launch;
    EnableWindow(launch, FALSE);
    if (LaunchRenderer(dialog))
    {
        PostMessageW(dialog, WM_CLOSE, 0, 0);
        return;
    }
    EnableWindow(launch, TRUE);
    // A disabled button loses the focus; the user's next Enter or Space should find it again.
    if (hadFocus)
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(launch), TRUE);
}

} // namespace

INT_PTR CALLBACK LauncherDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message)
    {
    case WM_INITDIALOG:
        InitLauncherDialog(dialog);
        return TRUE;

    case WM_COMMAND:
        // Only the command identifier matters; IDOK and IDCANCEL (Enter, Escape) do nothing.
        switch (LOWORD(wParam))
        {
        case IDC_BTN_LAUNCH:
            LaunchOnce(dialog);
            break;
        case IDC_BTN_CANCEL:
            PostMessageW(dialog, WM_CLOSE, 0, 0);
            break;
        }
        return TRUE;

    case WM_CLOSE:
        EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}
