// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The entry point of every Windows test program. The program and everything it starts, and
// everything those start, run in one job that the system ends with the program, so a failed
// assertion leaves no launcher or renderer running: one would hold the test runner's output open
// until its timeout. The program ends only once each of its threads has started (see below).
#include <gtest/gtest.h>

#include <windows.h>

#include <tlhelp32.h>

#include <array>
#include <atomic>
#include <cstdio>

namespace
{

// The running threads of this program that the loader has started: a thread's start and end call
// every image's TLS callbacks, the program's own too, with DLL_THREAD_ATTACH after the thread has
// set itself up and before its own code runs, and with DLL_THREAD_DETACH (PE Format, "TLS Callback
// Functions"). A slot holds a thread's id, or 0 (no thread has that id).
std::array<std::atomic<DWORD>, 256> startedThreads{};
HANDLE threadStarted = CreateEventW(nullptr, FALSE, FALSE, nullptr);

void NTAPI OnThreadStartOrEnd(PVOID, DWORD reason, PVOID)
{
    const DWORD self = GetCurrentThreadId();
    if (reason == DLL_THREAD_ATTACH)
    {
        for (std::atomic<DWORD>& slot : startedThreads)
        {
            DWORD free = 0;
            if (slot.compare_exchange_strong(free, self))
                break;
        }
        if (threadStarted != nullptr)
            SetEvent(threadStarted);
    }
    else if (reason == DLL_THREAD_DETACH)
    {
        for (std::atomic<DWORD>& slot : startedThreads)
        {
            DWORD own = self;
            if (slot.compare_exchange_strong(own, 0))
                break;
        }
    }
}

bool HasStarted(DWORD threadId)
{
    for (const std::atomic<DWORD>& slot : startedThreads)
        if (slot == threadId)
            return true;
    return false;
}

// True when every other thread of this process has started, or when they cannot be listed.
bool OtherThreadsStarted()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return true;
    bool started = true;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more && started;
         more = Thread32Next(snapshot, &entry))
    {
        started = entry.th32OwnerProcessID != GetCurrentProcessId() ||
                  entry.th32ThreadID == GetCurrentThreadId() || HasStarted(entry.th32ThreadID);
    }
    CloseHandle(snapshot);
    return started;
}

// Wine 8 may crash when a process ends while one of its threads is still starting (docs/wine.md),
// and GoogleTest on Windows starts one in every program, which in a short program on a busy
// machine may not have started by the end. Waits, a bounded while, until every thread has.
void AwaitStartingThreads()
{
    const ULONGLONG deadline = GetTickCount64() + 10000;
    while (!OtherThreadsStarted())
    {
        if (GetTickCount64() > deadline)
        {
            std::fprintf(stderr, "a thread of the test program had not started after 10 s\n");
            return;
        }
        WaitForSingleObject(threadStarted, 100);
    }
}

} // namespace

// The linker keeps the callback, which nothing else names, and the C runtime's TLS directory lists
// every pointer in the .CRT$XLB to .CRT$XLY sections.
extern "C" __attribute__((section(".CRT$XLQ"), used))
const PIMAGE_TLS_CALLBACK quorvelOnThreadStartOrEnd = OnThreadStartOrEnd;

int main(int argc, char** argv)
{
    // JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE: the job's processes end when its last handle closes,
    // which this process's end does (JOBOBJECT_BASIC_LIMIT_INFORMATION). Child processes are in
    // their parent's job unless they ask to break away (Job Objects).
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job == nullptr ||
        !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits) ||
        !AssignProcessToJobObject(job, GetCurrentProcess()))
    {
        std::fprintf(stderr, "cannot put the test program in a job of its own: error %lu\n",
                     GetLastError());
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    AwaitStartingThreads();
    return status;
}
