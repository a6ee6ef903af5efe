// Saves a picture of the launcher's open dialog, as the README shows it, to a PNG file named by
// its Unix path. Runs inside a Wine session on a virtual display:
//   screenshot.exe UNIX_PATH
#include "harness.h"
#include "resource.h"

#include <cstdio>
#include <string>

namespace
{

// The PNG is complete once it has its signature and stops growing.
bool WaitForPicture(const std::wstring& path)
{
    return harness::WaitFor(
        [&]
        {
            const std::string bytes = harness::ReadFileBytes(path);
            return bytes.size() > 100 && bytes.compare(1, 3, "PNG") == 0 &&
                   harness::ReadFileBytes(path) == bytes;
        });
}

// Crops the root window to the dialog's frame with ImageMagick.
bool TakePicture(HWND dialog, const std::wstring& unixPath)
{
    RECT frame{};
    GetWindowRect(dialog, &frame);
    const std::wstring geometry = std::to_wstring(frame.right - frame.left) + L"x" +
                                  std::to_wstring(frame.bottom - frame.top) + L"+" +
                                  std::to_wstring(frame.left) + L"+" + std::to_wstring(frame.top);
    return harness::RunUnix(L"import",
                            L"-window root -crop " + geometry + L" +repage \"" + unixPath + L"\"");
}

int Fail(const wchar_t* why)
{
    std::fwprintf(stderr, L"screenshot: %ls\n", why);
    return 1;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
        return Fail(L"usage: screenshot.exe UNIX_PATH");
    const std::wstring unixPath = argv[1];
    const std::wstring path = L"Z:" + unixPath;
    DeleteFileW(path.c_str());

    // Started from the build's own folder; nothing is launched, the dialog is cancelled.
    const std::wstring bin = harness::BinFolder();
    PROCESS_INFORMATION process{};
    if (!harness::StartProgram(bin + harness::LauncherExe, bin, process))
        return Fail(L"cannot start the launcher");
    CloseHandle(process.hThread);
    int status = 0;
    const HWND dialog = harness::WaitForLauncherDialog(process.dwProcessId);
    if (!dialog)
        status = Fail(L"the launcher's dialog did not appear");
    // The pointer rests on the frame, so nothing is highlighted; the caption is drawn active.
    else if (!harness::PointAtFrame(dialog))
        status = Fail(L"the pointer did not reach the dialog");
    else
    {
        harness::Settle(dialog);
        if (!TakePicture(dialog, unixPath) || !WaitForPicture(path))
            status = Fail(L"no picture was saved");
    }

    if (dialog)
        PostMessageW(GetDlgItem(dialog, IDC_BTN_CANCEL), BM_CLICK, 0, 0);
    if (WaitForSingleObject(process.hProcess, harness::PatienceMs) != WAIT_OBJECT_0)
    {
        TerminateProcess(process.hProcess, 1);
        status = Fail(L"the launcher did not end");
    }
    CloseHandle(process.hProcess);
    return status;
}
