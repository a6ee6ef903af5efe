// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
#include "wait.h"

namespace observe
{

namespace
{

void PumpMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Waits up to the time for a message to this thread, then handles what came.
void WaitAndPump(DWORD milliseconds)
{
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds, QS_ALLINPUT);
    PumpMessages();
}

} // namespace

ULONGLONG Now()
{
    return GetTickCount64();
}

bool WaitFor(const std::function<bool()>& condition, DWORD patienceMs)
{
    const ULONGLONG deadline = Now() + patienceMs;
    while (!condition())
    {
        if (Now() > deadline)
            return false;
        WaitAndPump(20);
    }
    return true;
}

void Pause(DWORD milliseconds)
{
    const ULONGLONG end = Now() + milliseconds;
    for (ULONGLONG now = Now(); now < end; now = Now())
        WaitAndPump(static_cast<DWORD>(end - now));
}

} // namespace observe
