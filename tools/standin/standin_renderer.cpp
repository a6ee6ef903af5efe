// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// Stand-in for the Quorvel renderers, built as Quorvel_OGL.exe, Quorvel_D3D9.exe and
// Quorvel_D3D10.exe for the launcher's tests, the soak and the bench: it starts fast, logs what it
// received to QUORVEL_STANDIN_LOG, and ends with the status in QUORVEL_STANDIN_EXIT, or runs until
// it is ended from outside when that is not set. With QUORVEL_STANDIN_PLAY it plays a renderer
// instead, for the checker's tests: one that keeps the contract ("keeps") or breaks one rule of
// it (played_renderer.cpp). Never shipped; the sample renderers are in renderers/.
#include <windows.h>

#include "paths.h"
#include "played_renderer.h"
#include "text.h"

#include <cwchar>
#include <optional>
#include <string>

namespace
{

std::wstring GetWorkingFolder()
{
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    if (size == 0)
        return {};
    std::wstring folder(size, L'\0');
    const DWORD length = GetCurrentDirectoryW(size, folder.data());
    folder.resize(length < size ? length : 0);
    return folder;
}

// The value of an environment variable, or nothing when it is not set.
std::optional<std::wstring> GetEnvironment(const wchar_t* name)
{
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return std::nullopt;
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
    if (length >= size)
        return std::nullopt;
    value.resize(length);
    return value;
}

// What follows the program name, skipped the way Windows does for argv[0].
std::wstring ArgumentsOf(const wchar_t* commandLine)
{
    const wchar_t* p = commandLine;
    if (*p == L'"')
    {
        ++p;
        while (*p != L'\0' && *p != L'"')
            ++p;
        if (*p == L'"')
            ++p;
    }
    else
    {
        while (*p != L'\0' && *p != L' ' && *p != L'\t')
            ++p;
    }
    while (*p == L' ' || *p == L'\t')
        ++p;
    return p;
}

// One WriteFile on an append-only handle, so lines from concurrent runs never interleave.
void AppendLogLine(const std::wstring& logPath, const std::wstring& line)
{
    const HANDLE file =
        CreateFileW(logPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const std::string bytes = ToUtf8(line) + "\n";
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const wchar_t* commandLine = GetCommandLineW();
    if (const auto logPath = GetEnvironment(L"QUORVEL_STANDIN_LOG"); logPath && !logPath->empty())
    {
        AppendLogLine(*logPath, L"pid=" + std::to_wstring(GetCurrentProcessId()) + L"\texe=" +
                                    observe::OwnPath() + L"\tcwd=" + GetWorkingFolder() +
                                    L"\targs=" + ArgumentsOf(commandLine) + L"\tcmdline=" +
                                    commandLine);
    }
    if (const auto play = GetEnvironment(L"QUORVEL_STANDIN_PLAY"))
        return PlayRenderer(*play, commandLine);
    if (const auto exitCode = GetEnvironment(L"QUORVEL_STANDIN_EXIT"))
        return static_cast<int>(std::wcstol(exitCode->c_str(), nullptr, 10));
    // A renderer that lasts: the tests end it once they have seen that the launcher did not wait.
    Sleep(INFINITE);
    return 0;
}
