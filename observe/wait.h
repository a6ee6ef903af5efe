// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// Waiting for something a program should do, with a bound, so a hang is reported instead of
// blocking whoever watches.
#pragma once

#include <windows.h>

#include <functional>

namespace observe
{

// Polls until the condition holds or the patience runs out; true when it held. The calling
// thread's own messages are handled meanwhile, so a program that sends to its windows (a mode
// change broadcasts to every top-level window) is never blocked by the watcher.
bool WaitFor(const std::function<bool()>& condition, DWORD patienceMs);

// Handles the calling thread's queued messages for the given time.
void Pause(DWORD milliseconds);

// Milliseconds since some fixed moment, for bounds and measured times.
ULONGLONG Now();

} // namespace observe
