// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// Baseline for the launch benchmark: the least a dialog program does to start the Direct3D 9
// stand-in the way the launcher does, so what the launcher adds shows against it. Built twice:
// with a one-button template (bare_dialog.rc) and with the launcher's own resources.
#include "renderer_contract.h"
#include "resource.h"

#include <windows.h>

#include <shellapi.h>

#include <cwchar>
#include <iterator>

namespace
{

constexpr wchar_t RendererName[] = L"Quorvel_D3D9.exe";
// What the launcher passes with its default choices: 1024x768, windowed, no vsync, no reference.
constexpr wchar_t RendererArguments[] = L"1024 768 0 0 0";

struct PathBuffers
{
    wchar_t rendererPath[PathCapacity + std::size(RendererName)];
    wchar_t folder[PathCapacity];
};

// The renderer's path and folder in one heap block taken per launch, as in the launcher.
bool StartRenderer()
{
    auto* buffers = static_cast<PathBuffers*>(HeapAlloc(GetProcessHeap(), 0, sizeof(PathBuffers)));
    if (!buffers)
        return false;
    wchar_t* rendererPath = buffers->rendererPath;
    wchar_t* folder = buffers->folder;
    const DWORD length =
        GetModuleFileNameW(nullptr, rendererPath, static_cast<DWORD>(PathCapacity));
    bool started = false;
    if (length != 0 && length < PathCapacity)
    {
        std::size_t end = 0;
        for (std::size_t i = 0; i < length; ++i)
        {
            if (rendererPath[i] == L'\\' || rendererPath[i] == L'/')
                end = i + 1;
        }
        std::wmemcpy(folder, rendererPath, end);
        folder[end] = L'\0';
        std::wmemcpy(rendererPath + end, RendererName, std::size(RendererName));
        const HINSTANCE result =
            ShellExecuteW(nullptr, L"open", rendererPath, RendererArguments, folder, SW_SHOW);
        started = reinterpret_cast<INT_PTR>(result) > 32;
    }
    HeapFree(GetProcessHeap(), 0, buffers);
    return started;
}

INT_PTR CALLBACK BareDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message)
    {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_BTN_LAUNCH)
        {
            // A failed start ends with status 1 at once, so the driver need not wait it out.
            if (StartRenderer())
                PostMessageW(dialog, WM_CLOSE, 0, 0);
            else
                EndDialog(dialog, 1);
        }
        else if (LOWORD(wParam) == IDC_BTN_CANCEL)
            PostMessageW(dialog, WM_CLOSE, 0, 0);
        return TRUE;
    case WM_CLOSE:
        EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    return static_cast<int>(
        DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_LAUNCHER), nullptr, BareDialogProc, 0));
}
