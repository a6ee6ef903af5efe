// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
#include "message_box.h"

#include "top_windows.h"

namespace observe
{

std::wstring MessageBoxText(HWND box)
{
    std::wstring text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        if (ClassOf(child) == L"Static")
        {
            const std::wstring part = TextOf(child);
            if (!part.empty())
                text += part + L"\n";
        }
    }
    return text;
}

// cppcheck-suppress constParameter
HWND OwnedDialog(DWORD processId, HWND owner)
{
    for (HWND dialog : DialogsOfProcess(processId))
    {
        if (GetWindow(dialog, GW_OWNER) == owner)
            return dialog;
    }
    return nullptr;
}

void DismissBox(HWND box)
{
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

} // namespace observe
