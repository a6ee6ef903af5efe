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

// The longest path Windows accepts, so the launcher's own path is always read whole.
constexpr DWORD PathCapacity = 32768;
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
// folder than the launcher's.
bool ShellWouldExpand(const wchar_t* path)
{
    wchar_t expanded[PathCapacity + LongestExecutableName];
    const DWORD length = ExpandEnvironmentStringsW(path, expanded, std::size(expanded));
    return length == 0 || length > std::size(expanded) || std::wstring_view(expanded) != path;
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

// Tells the user which renderer could not be started and the system's reason.
void ShowLaunchError(HWND dialog, std::wstring_view renderer, DWORD error)
{
    wchar_t reason[512] = L"";
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                   reason, static_cast<DWORD>(std::size(reason)), nullptr);

    wchar_t message[PathCapacity + 1024] = L"";
    AppendText(message, L"The renderer could not be started:\n\n"sv);
    if (!AppendText(message, renderer))
        AppendText(message, L"(its path is too long to show)"sv);
    AppendText(message, L"\n\n"sv);
    AppendText(message, reason);
    AppendText(message, L"\n(error "sv);
    AppendDecimal(message, static_cast<std::int32_t>(error));
    AppendText(message, L")"sv);
    MessageBoxW(dialog, message, L"Quorvel launcher", MB_OK | MB_ICONERROR);
}

} // namespace

bool LaunchRenderer(HWND dialog)
{
    wchar_t launcherFolder[PathCapacity] = L"";
    const bool haveFolder = GetLauncherFolder(launcherFolder);
    const DWORD folderError = haveFolder ? ERROR_SUCCESS : GetLastError();

    wchar_t text[ListTextCapacity] = L"";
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

    if (!haveFolder)
    {
        ShowLaunchError(dialog, *executable,
                        folderError != ERROR_SUCCESS ? folderError : ERROR_FILENAME_EXCED_RANGE);
        return false;
    }

    // The renderer is started by its full path: a bare name would let the shell search further
    // and start a same-named program from elsewhere when the renderer is missing.
    wchar_t rendererPath[PathCapacity + LongestExecutableName] = L"";
    AppendText(rendererPath, launcherFolder);
    AppendText(rendererPath, *executable);
    if (ShellWouldExpand(rendererPath))
    {
        ShowLaunchError(dialog, rendererPath, ERROR_BAD_PATHNAME);
        return false;
    }

    const HINSTANCE result = ShellExecuteW(nullptr, L"open", rendererPath, argumentString.data(),
                                           launcherFolder, SW_SHOW);
    const INT_PTR code = reinterpret_cast<INT_PTR>(result);
    if (code <= 32)
    {
        ShowLaunchError(dialog, rendererPath, SystemErrorOf(code));
        return false;
    }
    return true;
}
