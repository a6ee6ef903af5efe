// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// What a process uses: CPU time, memory and handles, as the system reports them to another
// process.
#pragma once

#include <windows.h>

namespace observe
{

struct Usage
{
    ULONGLONG cpuMs = 0;   // user and kernel time so far
    SIZE_T workingSet = 0; // bytes
    SIZE_T committed = 0;  // private bytes (the pagefile usage)
    DWORD handles = 0;     // 0 where the system does not tell
    DWORD guiObjects = 0;  // user and GDI objects
};

Usage UsageOf(HANDLE process);

} // namespace observe
