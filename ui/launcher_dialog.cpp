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
            // The dialog closes only once the renderer runs; after a failed start the error
            // has been shown and the user keeps the choices made. A started renderer disables
            // Launch, so commands queued behind it (a double click, a held Enter) start no other.
            if (IsWindowEnabled(GetDlgItem(dialog, IDC_BTN_LAUNCH)) && LaunchRenderer(dialog))
            {
                EnableWindow(GetDlgItem(dialog, IDC_BTN_LAUNCH), FALSE);
                PostMessageW(dialog, WM_CLOSE, 0, 0);
            }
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
