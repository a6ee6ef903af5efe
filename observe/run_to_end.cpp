// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// RunToEnd (process.h), in a file of its own so that only the programs that use it link it.
#include "process.h"

namespace observe
{

std::optional<DWORD> RunToEnd(const std::wstring& exe, const std::wstring& commandLine,
                              const std::wstring& cwd, const StandardHandles& handles, DWORD& error)
{
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (handles.input != nullptr || handles.output != nullptr || handles.error != nullptr)
    {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = handles.input;
        startup.hStdOutput = handles.output;
        startup.hStdError = handles.error;
    }
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, cwd.c_str(),
                        &startup, &process))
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
