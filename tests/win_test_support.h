// Helpers for the tests that run under Wine: folders, files, the stand-ins' log, waiting for
// windows of the dialog manager.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test
{

// How long a test waits for something that should happen; a hang fails instead of blocking.
constexpr DWORD PatienceMs = 20000;

inline std::wstring ModulePath()
{
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path;
}

// The folder of a path, with its trailing backslash.
inline std::wstring FolderOf(const std::wstring& path)
{
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

inline std::string ReadFileBytes(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

inline std::wstring ReadUtf8File(const std::wstring& path)
{
    const std::string bytes = ReadFileBytes(path);
    std::wstring text(bytes.size(), L'\0');
    text.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                            static_cast<int>(text.size()))));
    return text;
}

inline void WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << "cannot write a file";
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// One start of a stand-in renderer, as its log line tells it.
struct StandinStart
{
    std::wstring exe;
    std::wstring cwd;
    std::wstring args;
    std::wstring cmdline;
};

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
            if (key == L"exe")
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

// Polls until the condition holds or the patience runs out; true when it held.
inline bool WaitFor(const std::function<bool()>& condition, DWORD patienceMs = PatienceMs)
{
    const ULONGLONG deadline = GetTickCount64() + patienceMs;
    while (!condition())
    {
        if (GetTickCount64() > deadline)
            return false;
        Sleep(20);
    }
    return true;
}

inline std::wstring EnvironmentVariable(const wchar_t* name)
{
    std::wstring value(32767, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size())));
    return value;
}

inline std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = L"";
    GetClassNameW(window, name, 256);
    return name;
}

inline std::wstring TextOf(HWND window)
{
    std::wstring text(4096, L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

struct DialogSearch
{
    DWORD processId;
    std::vector<HWND> found;
};

inline BOOL CALLBACK CollectDialog(HWND window, LPARAM param)
{
    auto& search = *reinterpret_cast<DialogSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.processId && IsWindowVisible(window) && ClassOf(window) == L"#32770")
        search.found.push_back(window);
    return TRUE;
}

// The visible top-level dialog-class windows of a process.
inline std::vector<HWND> DialogsOfProcess(DWORD processId)
{
    DialogSearch search{processId, {}};
    EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The text of every static control of a message box, joined by new lines.
inline std::wstring MessageBoxText(HWND box)
{
    std::wstring text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        if (ClassOf(child) == L"Static")
            text += TextOf(child) + L"\n";
    }
    return text;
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

// A fresh, empty folder under the test run's temporary folder.
inline std::wstring MakeTempFolder(const std::wstring& name)
{
    wchar_t temp[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, temp);
    static int made = 0;
    std::wstring folder = std::wstring(temp) + L"quorvel-" +
                          std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++made) +
                          L"\\" + name + L"\\";
    CreateFolders(folder);
    return folder;
}

// A dialog box of the process owned by owner, such as a message box; null when there is none.
inline HWND OwnedDialog(DWORD processId, HWND owner)
{
    for (HWND dialog : DialogsOfProcess(processId))
    {
        if (GetWindow(dialog, GW_OWNER) == owner)
            return dialog;
    }
    return nullptr;
}

// Waits for a dialog box of the process owned by owner; null when none came.
inline HWND WaitForOwnedDialog(DWORD processId, HWND owner)
{
    HWND box = nullptr;
    WaitFor([&] { return (box = OwnedDialog(processId, owner)) != nullptr; });
    return box;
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
        return 0;
    }

    HWND owner_;
    HANDLE stop_ = nullptr;
    HANDLE thread_ = nullptr;
    std::wstring text_;
};

} // namespace test
