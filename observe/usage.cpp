#include "usage.h"

#include <psapi.h>

namespace observe
{

Usage UsageOf(HANDLE process)
{
    Usage usage;
    FILETIME created{}, exited{}, kernel{}, user{};
    if (GetProcessTimes(process, &created, &exited, &kernel, &user))
    {
        const ULONGLONG units =
            ((static_cast<ULONGLONG>(kernel.dwHighDateTime) << 32) | kernel.dwLowDateTime) +
            ((static_cast<ULONGLONG>(user.dwHighDateTime) << 32) | user.dwLowDateTime);
        usage.cpuMs = units / 10000;
    }
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(process, &memory, sizeof memory))
    {
        usage.workingSet = memory.WorkingSetSize;
        usage.committed = memory.PagefileUsage;
    }
    GetProcessHandleCount(process, &usage.handles);
    usage.guiObjects =
        GetGuiResources(process, GR_USEROBJECTS) + GetGuiResources(process, GR_GDIOBJECTS);
    return usage;
}

} // namespace observe
