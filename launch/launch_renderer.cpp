// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
#include "launch_renderer.h"

#include "renderer_rules.h"
#include "resource.h"
#include "text_buffer.h"

#include <shellapi.h>

#include <algorithm>
#include <span>

static_assert(BoxUnchecked == BST_UNCHECKED && BoxChecked == BST_CHECKED &&
              BoxIndeterminate == BST_INDETERMINATE);

using namespace std::string_view_literals;

namespace
{

constexpr std::size_t LongestExecutableName = []
{
    std::size_t longest = 0;
    for (const RendererEntry& entry : RendererTable)
        longest = std::max(longest, entry.executable.size());
    return longest;
}();
constexpr std::size_t ListTextCapacity = 1024;

// The launcher's folder with its trailing separator; false when its own path cannot be read
// whole, so nothing is started from a wrong folder.
bool GetLauncherFolder(std::span<wchar_t> folder)
{
    const DWORD length =
        GetModuleFileNameW(nullptr, folder.data(), static_cast<DWORD>(folder.size()));
    if (length == 0 || length >= folder.size())
    {
        folder[0] = L'\0';
        return false;
    }
    folder[FolderLength(std::wstring_view(folder.data(), length))] = L'\0';
    return true;
}

// The text of a list's selected entry; empty when none is selected or it would not fit.
void ReadSelectedText(HWND dialog, int listId, std::span<wchar_t> text)
{
    text[0] = L'\0';
    const LRESULT index = SendDlgItemMessageW(dialog, listId, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR)
        return;
    const LRESULT length = SendDlgItemMessageW(dialog, listId, CB_GETLBTEXTLEN, index, 0);
    if (length < 0 || static_cast<std::size_t>(length) >= text.size())
        return;
    SendDlgItemMessageW(dialog, listId, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
}

// The shell may expand %NAME% in the path it is given, which would start a program from another
// folder than the launcher's. The expansion is written to scratch.
bool ShellWouldExpand(const wchar_t* path, std::span<wchar_t> scratch)
{
    const DWORD length =
        ExpandEnvironmentStringsW(path, scratch.data(), static_cast<DWORD>(scratch.size()));
    return length == 0 || length > scratch.size() || std::wstring_view(scratch.data()) != path;
}

// ShellExecuteW reports failure as a code of 32 or less; most are system error codes already.
DWORD SystemErrorOf(INT_PTR shellCode)
{
    switch (shellCode)
    {
    case 0:
        return ERROR_OUTOFMEMORY;
    case SE_ERR_SHARE:
        return ERROR_SHARING_VIOLATION;
    case SE_ERR_ASSOCINCOMPLETE:
    case SE_ERR_NOASSOC:
        return ERROR_NO_ASSOCIATION;
    case SE_ERR_DDETIMEOUT:
    case SE_ERR_DDEFAIL:
    case SE_ERR_DDEBUSY:
        return ERROR_DDE_FAIL;
    case SE_ERR_DLLNOTFOUND:
        return ERROR_DLL_NOT_FOUND;
    default:
        return static_cast<DWORD>(shellCode);
    }
}

constexpr std::size_t ReasonCapacity = 512;
// Room in an error message for everything but the renderer's name.
constexpr std::size_t MessageRoom = ReasonCapacity + 64;

// Tells the user which renderer could not be started and the system's reason; the message is
// built in the given buffer.
void ShowLaunchError(HWND dialog, std::span<wchar_t> message, std::wstring_view renderer,
                     DWORD error)
{
    wchar_t reason[ReasonCapacity] = L"";
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                   reason, static_cast<DWORD>(std::size(reason)), nullptr);

    // Callers leave MessageRoom beside the name, so only a name too long to show can fail here.
    message[0] = L'\0';
    const bool complete = AppendText(message, L"The renderer could not be started:\n\n"sv) &&
                          (AppendText(message, renderer) ||
                           AppendText(message, L"(its path is too long to show)"sv)) &&
                          AppendText(message, L"\n\n"sv) && AppendText(message, reason) &&
                          AppendText(message, L"\n(error "sv) && AppendUnsigned(message, error) &&
                          AppendText(message, L")"sv);
    MessageBoxW(dialog, complete ? message.data() : reason, L"Quorvel launcher",
                MB_OK | MB_ICONERROR);
}

// The long texts of one launch. The launcher's own path may be as long as Windows allows, too
// long for the stack, so they are taken from the heap once per launch.
struct LaunchBuffers
{
    wchar_t folder[PathCapacity];
    wchar_t rendererPath[PathCapacity + LongestExecutableName];
    // The path as the shell would expand it, then the error message.
    wchar_t scratch[PathCapacity + LongestExecutableName + MessageRoom];
};

// Starts the renderer beside the launcher with the given arguments; on failure the error box
// has told the user why.
bool StartRenderer(HWND dialog, std::wstring_view executable, const wchar_t* arguments,
                   LaunchBuffers& buffers)
{
    if (!GetLauncherFolder(buffers.folder))
    {
        const DWORD error = GetLastError();
        ShowLaunchError(dialog, buffers.scratch, executable,
                        error != ERROR_SUCCESS ? error : ERROR_FILENAME_EXCED_RANGE);
        return false;
    }

    // The renderer is started by its full path: a bare name would let the shell search further
    // and start a same-named program from elsewhere when the renderer is missing. Both parts
    // fit: the folder is shorter than PathCapacity and the name not longer than the longest.
    buffers.rendererPath[0] = L'\0';
    (void)AppendText(buffers.rendererPath, buffers.folder);
    (void)AppendText(buffers.rendererPath, executable);
    if (ShellWouldExpand(buffers.rendererPath, buffers.scratch))
    {
        ShowLaunchError(dialog, buffers.scratch, buffers.rendererPath, ERROR_BAD_PATHNAME);
        return false;
    }

    const HINSTANCE result =
        ShellExecuteW(nullptr, L"open", buffers.rendererPath, arguments, buffers.folder, SW_SHOW);
    const INT_PTR code = reinterpret_cast<INT_PTR>(result);
    if (code <= 32)
    {
        ShowLaunchError(dialog, buffers.scratch, buffers.rendererPath, SystemErrorOf(code));
        return false;
    }
    return true;
}

} // namespace

bool LaunchRenderer(HWND dialog)
{
    wchar_t text[ListTextCapacity];
    ReadSelectedText(dialog, IDC_RESOLUTION, text);
    const Resolution resolution = ParseResolution(text);

    const RendererArguments arguments = MakeRendererArguments(
        resolution, IsDlgButtonChecked(dialog, IDC_WINDOWED), IsDlgButtonChecked(dialog, IDC_VSYNC),
        IsDlgButtonChecked(dialog, IDC_REFERENCE_RASTERIZER));
    const ArgumentString argumentString = FormatRendererArguments(arguments);

    ReadSelectedText(dialog, IDC_RENDER_API, text);
    const std::optional<std::wstring_view> executable = FindRenderer(text);
    if (!executable)
        return false;

    auto* buffers =
        static_cast<LaunchBuffers*>(HeapAlloc(GetProcessHeap(), 0, sizeof(LaunchBuffers)));
    if (!buffers)
    {
        wchar_t message[MessageRoom + LongestExecutableName];
        ShowLaunchError(dialog, message, *executable, ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    const bool started = StartRenderer(dialog, *executable, argumentString.data(), *buffers);
    HeapFree(GetProcessHeap(), 0, buffers);
    return started;
}
