// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// RunToEnd (process.h), in a file of its own so that only the programs that use it link it.
#include "process.h"

namespace observe
{

std::optional<DWORD> RunToEnd(const ProgramRun& run, DWORD& error)
{
    std::wstring line = run.commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (run.handles.input != nullptr || run.handles.output != nullptr ||
        run.handles.error != nullptr)
    {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = run.handles.input;
        startup.hStdOutput = run.handles.output;
        startup.hStdError = run.handles.error;
    }
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(run.exe.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        run.cwd.c_str(), &startup, &process))
    {
        error = GetLastError();
        return std::nullopt;
    }
    error = ERROR_SUCCESS;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return status;
}

} // namespace observe
