// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// Helpers for the programs that drive the real launcher under Wine: the tests, the soak, the
// bench and the screenshot. Files and folders, the stand-in renderers' log, the launcher's
// dialog, the X pointer; what is observed of windows and processes comes from observe/.
#pragma once

#include "files.h"
#include "message_box.h"
#include "paths.h"
#include "process.h"
#include "renderer_rules.h"
#include "text.h"
#include "top_windows.h"
#include "wait.h"

#include <windows.h>

#include <array>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace harness
{

// How long a driver waits for something that should happen; a hang fails instead of blocking.
constexpr DWORD PatienceMs = 20000;

using observe::ChildProcesses;
using observe::ClassOf;
using observe::CreationTime;
using observe::DialogsOfProcess;
using observe::FolderOf;
using observe::FullPath;
using observe::MessageBoxText;
using observe::OwnedDialog;
using observe::OwnFolder;
using observe::ProgramPath;
using observe::StartProgram;
using observe::TextOf;
using observe::VisibleWindowOf;

inline bool WaitFor(const std::function<bool()>& condition, DWORD patienceMs = PatienceMs)
{
    return observe::WaitFor(condition, patienceMs);
}

inline void Settle(HWND window)
{
    observe::Settle(window, PatienceMs);
}

inline bool WaitForChildren(DWORD parentId, DWORD patienceMs = PatienceMs)
{
    return observe::WaitForChildren(parentId, patienceMs);
}

constexpr const wchar_t* LauncherTitle = L"Quorvel launcher";
constexpr const wchar_t* LauncherExe = L"Quorvel_Launcher.exe";
// The renderers' file names in the order of the dialog's API list, from the launcher's own table
// (its names are literals, so each ends in a terminator).
constexpr std::array<const wchar_t*, RendererTable.size()> Renderers = []
{
    std::array<const wchar_t*, RendererTable.size()> files{};
    for (std::size_t i = 0; i < files.size(); ++i)
        files[i] = RendererTable[i].executable.data();
    return files;
}();

// What a user gets: the launcher and the sample renderers, in bin/ beside the drivers' folder.
inline std::wstring BinFolder()
{
    return OwnFolder() + L"..\\bin\\";
}

// The fast stand-in renderers, which log what they received, in the drivers' standin/ folder.
inline std::wstring StandinFolder()
{
    return OwnFolder() + L"standin\\";
}

// The file's bytes, read to its end; empty when it cannot be opened.
inline std::string ReadFileBytes(const std::wstring& path)
{
    return observe::ReadWholeFile(path).value_or("");
}

// The size of a file in bytes; 0 when it cannot be read.
inline ULONGLONG FileSize(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

inline std::wstring ReadUtf8File(const std::wstring& path)
{
    return FromUtf8(ReadFileBytes(path));
}

// True when the whole of bytes was written.
inline bool WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
}

// One start of a stand-in renderer, as its log line tells it.
struct StandinStart
{
    DWORD pid = 0;
    std::wstring exe;
    std::wstring cwd;
    std::wstring args;
    std::wstring cmdline;
};

// The log's lines of tab-separated key=value fields, one line per start.
inline std::vector<StandinStart> ReadStandinLog(const std::wstring& logPath)
{
    std::vector<StandinStart> starts;
    const std::wstring text = ReadUtf8File(logPath);
    std::size_t lineStart = 0;
    while (lineStart < text.size())
    {
        std::size_t lineEnd = text.find(L'\n', lineStart);
        if (lineEnd == std::wstring::npos)
            lineEnd = text.size();
        const std::wstring line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        StandinStart start;
        std::size_t fieldStart = 0;
        while (fieldStart <= line.size())
        {
            std::size_t fieldEnd = line.find(L'\t', fieldStart);
            if (fieldEnd == std::wstring::npos)
                fieldEnd = line.size();
            const std::wstring field = line.substr(fieldStart, fieldEnd - fieldStart);
            fieldStart = fieldEnd + 1;
            const std::size_t equals = field.find(L'=');
            const std::wstring key = field.substr(0, equals);
            const std::wstring value =
                equals == std::wstring::npos ? L"" : field.substr(equals + 1);
            if (key == L"pid")
                start.pid = static_cast<DWORD>(std::wcstoul(value.c_str(), nullptr, 10));
            else if (key == L"exe")
                start.exe = value;
            else if (key == L"cwd")
                start.cwd = value;
            else if (key == L"args")
                start.args = value;
            else if (key == L"cmdline")
                start.cmdline = value;
        }
        starts.push_back(start);
    }
    return starts;
}

inline std::wstring EnvironmentVariable(const wchar_t* name)
{
    std::wstring value(32767, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size())));
    return value;
}

// Creates a folder and every missing folder above it.
inline void CreateFolders(const std::wstring& folder)
{
    for (std::size_t end = folder.find_first_of(L"\\/", 3); end != std::wstring::npos;
         end = folder.find_first_of(L"\\/", end + 1))
    {
        CreateDirectoryW(folder.substr(0, end).c_str(), nullptr);
    }
    CreateDirectoryW(folder.c_str(), nullptr);
}

// A fresh, empty folder under the temporary folder, named after this process and a count.
inline std::wstring MakeTempFolder(const std::wstring& name)
{
    wchar_t temp[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, temp);
    static int made = 0;
    // Process ids are reused: a folder that an earlier holder of this id made is left alone, so
    // a test never reads what another program wrote there.
    std::wstring top;
    do
        top = std::wstring(temp) + L"quorvel-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
              std::to_wstring(++made);
    while (!CreateDirectoryW(top.c_str(), nullptr) && GetLastError() == ERROR_ALREADY_EXISTS);
    std::wstring folder = top + L"\\" + name + L"\\";
    CreateFolders(folder);
    return folder;
}

// Copies the launcher and the named renderers (the stand-ins unless another folder is given)
// from the build into folder, made if need be; false when a copy failed.
inline bool InstallLauncher(const std::wstring& folder, const std::vector<std::wstring>& renderers,
                            const std::wstring& rendererFolder = StandinFolder())
{
    CreateFolders(folder);
    const std::wstring bin = BinFolder();
    bool copied = CopyFileW((bin + LauncherExe).c_str(), (folder + LauncherExe).c_str(), FALSE);
    for (const std::wstring& renderer : renderers)
        copied =
            CopyFileW((rendererFolder + renderer).c_str(), (folder + renderer).c_str(), FALSE) &&
            copied;
    return copied;
}

// Waits for a dialog box of the process owned by owner; null when none came.
inline HWND WaitForOwnedDialog(DWORD processId, HWND owner)
{
    HWND box = nullptr;
    WaitFor([&] { return (box = OwnedDialog(processId, owner)) != nullptr; });
    return box;
}

// The launcher's dialog once the process shows it; null when it did not come.
inline HWND WaitForLauncherDialog(DWORD processId)
{
    HWND found = nullptr;
    WaitFor(
        [&]
        {
            for (HWND window : DialogsOfProcess(processId))
            {
                if (TextOf(window) == LauncherTitle)
                    found = window;
            }
            return found != nullptr;
        });
    return found;
}

// Starts a Unix program, such as xdotool, through Wine. Wine gives no handle to wait on for a
// Unix program, so the caller waits for its visible effect instead.
inline bool RunUnix(const std::wstring& program, const std::wstring& arguments)
{
    std::wstring commandLine = program + L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW((L"Z:\\usr\\bin\\" + program).c_str(), commandLine.data(), nullptr, nullptr,
                        FALSE, 0, nullptr, nullptr, &startup, &process))
    {
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// Moves the X pointer onto the window's frame, near its bottom left corner, where it highlights
// nothing; the X server gives the keyboard to the window under the pointer. True once the
// pointer is at that very point: xdotool runs beside the caller, so a move taken as done while the
// pointer was merely somewhere in the frame could still come after the caller's next xdotool.
inline bool PointAtFrame(HWND window)
{
    RECT frame{};
    GetWindowRect(window, &frame);
    const POINT at{frame.left + 20, frame.bottom - 10};
    const auto there = [&]
    {
        POINT cursor{};
        return GetCursorPos(&cursor) && cursor.x == at.x && cursor.y == at.y;
    };
    // Already there: no move is needed, and none is left to come late.
    if (there())
        return true;
    const std::wstring to = std::to_wstring(at.x) + L" " + std::to_wstring(at.y);
    return RunUnix(L"xdotool", L"mousemove " + to) && WaitFor(there);
}

// Watches, from a thread of its own, for a dialog box of this process owned by owner, reads its
// text and dismisses it: the code under test is blocked in the box's modal loop meanwhile. Once
// that code has returned no box can come any more, so Finish stops the watch at once.
class ErrorBoxWatcher
{
  public:
    explicit ErrorBoxWatcher(HWND owner) : owner_(owner)
    {
        stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, &ErrorBoxWatcher::Watch, this, 0, nullptr);
    }
    ErrorBoxWatcher(const ErrorBoxWatcher&) = delete;
    ErrorBoxWatcher& operator=(const ErrorBoxWatcher&) = delete;
    ~ErrorBoxWatcher()
    {
        Finish();
        CloseHandle(stop_);
    }
    // The box's text, or empty when none appeared.
    std::wstring Finish()
    {
        if (thread_)
        {
            SetEvent(stop_);
            WaitForSingleObject(thread_, INFINITE);
            CloseHandle(thread_);
            thread_ = nullptr;
        }
        return text_;
    }

  private:
    static DWORD WINAPI Watch(void* self)
    {
        auto& watcher = *static_cast<ErrorBoxWatcher*>(self);
        HWND box = nullptr;
        WaitFor(
            [&]
            {
                box = OwnedDialog(GetCurrentProcessId(), watcher.owner_);
                return box || WaitForSingleObject(watcher.stop_, 0) == WAIT_OBJECT_0;
            });
        if (box)
        {
            watcher.text_ = MessageBoxText(box);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
        // The thread ends only when the test is done with the box: a test may hold the process's
        // whole address space meanwhile, and under Wine a thread's end needs memory of its own.
        WaitForSingleObject(watcher.stop_, INFINITE);
        return 0;
    }

    HWND owner_;
    HANDLE stop_ = nullptr;
    HANDLE thread_ = nullptr;
    std::wstring text_;
};

} // namespace harness
