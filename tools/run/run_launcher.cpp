// Starts the launcher, by default the one in bin/ beside the sample renderers, and waits until it
// has ended and then until the renderer it started (found by its parent process id) has ended
// too, so that `make run` ends when the user is done with both. Ends with the launcher's exit
// status.   run_launcher.exe [LAUNCHER_PATH]
#include "harness.h"

#include <cstdio>
#include <string>

namespace
{

// The full path of a running process; empty when it cannot be read.
std::wstring ProcessPath(DWORD processId)
{
    std::wstring path;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process)
        return path;
    path.resize(32768);
    DWORD size = static_cast<DWORD>(path.size());
    path.resize(QueryFullProcessImageNameW(process, 0, path.data(), &size) ? size : 0);
    CloseHandle(process);
    return path;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring launcher =
        argc > 1 ? std::wstring(argv[1]) : harness::BinFolder() + harness::LauncherExe;
    PROCESS_INFORMATION process{};
    if (!harness::StartProgram(launcher, harness::FolderOf(launcher), process))
    {
        std::fwprintf(stderr, L"run_launcher: CreateProcessW(%ls) failed with error %lu\n",
                      launcher.c_str(), GetLastError());
        return 1;
    }
    CloseHandle(process.hThread);
    std::wprintf(L"Started %ls\n", launcher.c_str());
    std::fflush(stdout);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    std::wprintf(L"The launcher ended with exit status %lu\n", status);

    // The launcher's handle stays open, so its id names no other process while its children
    // are looked for.
    for (const DWORD child : harness::ChildProcesses(process.dwProcessId))
        std::wprintf(L"Waiting for the renderer it started to end: %ls (process %lu)\n",
                     ProcessPath(child).c_str(), child);
    std::fflush(stdout);
    harness::WaitForChildren(process.dwProcessId, INFINITE);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
