// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
#include "usage.h"

#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <vector>

namespace observe
{

namespace
{

ULONGLONG Milliseconds(const FILETIME& time)
{
    return ((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 10000;
}

using QueryFunction = NTSTATUS(NTAPI*)(SYSTEM_INFORMATION_CLASS, PVOID, ULONG, PULONG);

// The CPU time of every thread of the process, from the system's process list: Wine's
// GetProcessTimes of another process leaves out what its threads used, the list has it.
ULONGLONG ThreadsCpuMs(DWORD processId)
{
    const auto query = reinterpret_cast<QueryFunction>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    if (!query)
        return 0;
    std::vector<unsigned char> buffer(1 << 18);
    ULONG needed = 0;
    NTSTATUS status = 0;
    while ((status = query(SystemProcessInformation, buffer.data(),
                           static_cast<ULONG>(buffer.size()), &needed)) ==
               static_cast<NTSTATUS>(0xC0000004) && // STATUS_INFO_LENGTH_MISMATCH
           buffer.size() < (1u << 26))
        buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed));
    if (status != 0)
        return 0;
    ULONGLONG units = 0;
    for (std::size_t offset = 0;;)
    {
        const auto* entry = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(&buffer[offset]);
        if (static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(entry->UniqueProcessId)) == processId)
        {
            // Each thread's kernel and user time stand first in its entry.
            const auto* threads = reinterpret_cast<const SYSTEM_THREAD_INFORMATION*>(entry + 1);
            for (ULONG i = 0; i < entry->NumberOfThreads; ++i)
                units += static_cast<ULONGLONG>(threads[i].Reserved1[0].QuadPart) +
                         static_cast<ULONGLONG>(threads[i].Reserved1[1].QuadPart);
            break;
        }
        if (entry->NextEntryOffset == 0)
            break;
        offset += entry->NextEntryOffset;
    }
    return units / 10000;
}

} // namespace

Usage UsageOf(HANDLE process)
{
    Usage usage;
    FILETIME created{}, exited{}, kernel{}, user{};
    if (GetProcessTimes(process, &created, &exited, &kernel, &user))
    {
        usage.cpuMs = Milliseconds(kernel) + Milliseconds(user);
    }
    usage.cpuMs = std::max(usage.cpuMs, ThreadsCpuMs(GetProcessId(process)));
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(process, &memory, sizeof memory))
    {
        usage.workingSet = memory.WorkingSetSize;
        usage.committed = memory.PagefileUsage;
    }
    // Wine answers 0 for every process (and its process list gives the handle table's size).
    if (!GetProcessHandleCount(process, &usage.handles))
        usage.handles = 0;
    usage.guiObjects =
        GetGuiResources(process, GR_USEROBJECTS) + GetGuiResources(process, GR_GDIOBJECTS);
    return usage;
}

} // namespace observe
