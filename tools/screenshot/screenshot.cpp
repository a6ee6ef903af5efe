// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// Saves a picture of the launcher's open dialog, or of a sample renderer's window at 640x480, as
// the docs show them, to a PNG file named by its Unix path. Runs inside a Wine session on a
// virtual display:
//   screenshot.exe UNIX_PATH [Quorvel_OGL.exe | Quorvel_D3D9.exe | Quorvel_D3D10.exe]
#include "harness.h"
#include "picture.h"
#include "renderer_window.h"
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

// A rectangle of the screen as ImageMagick's crop geometry, WIDTHxHEIGHT+LEFT+TOP.
std::wstring CropGeometry(const RECT& frame)
{
    return std::to_wstring(frame.right - frame.left) + L"x" +
           std::to_wstring(frame.bottom - frame.top) + L"+" + std::to_wstring(frame.left) + L"+" +
           std::to_wstring(frame.top);
}

// Crops the root window to the window's frame with ImageMagick.
bool TakePicture(HWND window, const std::wstring& unixPath)
{
    RECT frame{};
    GetWindowRect(window, &frame);
    const std::wstring geometry = CropGeometry(frame);
    return harness::RunUnix(L"import",
                            L"-window root -crop " + geometry + L" +repage \"" + unixPath + L"\"");
}

int Fail(const wchar_t* why)
{
    std::fwprintf(stderr, L"screenshot: %ls\n", why);
    return 1;
}

// The renderer's first frame may reach the X server after the renderer has reported it: a
// picture is kept once a pixel near the client's bottom right shows the renderer's clear colour.
bool TakeRendererPicture(HWND window, const std::wstring& unixPath, const std::wstring& path)
{
    RECT frame{};
    GetWindowRect(window, &frame);
    RECT client{};
    GetClientRect(window, &client);
    POINT probe{client.right - 3, client.bottom - 3};
    ClientToScreen(window, &probe);
    const std::wstring geometry = CropGeometry(frame);
    const std::wstring at =
        std::to_wstring(probe.x - frame.left) + L"," + std::to_wstring(probe.y - frame.top);
    const std::wstring candidate = path + L".candidate.png";
    const std::wstring probePath = path + L".probe";
    // The clear colour as ImageMagick writes a pixel in hexadecimal.
    char clearColour[7] = "";
    std::snprintf(clearColour, sizeof clearColour, "%06X", static_cast<unsigned>(ClearColour));
    const bool kept = harness::WaitFor(
        [&]
        {
            DeleteFileW(probePath.c_str());
            if (!harness::RunUnix(L"sh", L"-c \"import -window root -crop " + geometry +
                                             L" +repage '" + unixPath + L".candidate.png' && " +
                                             L"convert '" + unixPath +
                                             L".candidate.png' -format '%[hex:p{" + at +
                                             L"}]' info: > '" + unixPath + L".probe.tmp' && mv '" +
                                             unixPath + L".probe.tmp' '" + unixPath + L".probe'\""))
                return false;
            if (!harness::WaitFor([&] { return !harness::ReadFileBytes(probePath).empty(); }))
                return false;
            return harness::ReadFileBytes(probePath).rfind(clearColour, 0) == 0;
        });
    DeleteFileW(probePath.c_str());
    return kept && MoveFileExW(candidate.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// The renderer from bin/, windowed at 640x480 with vsync, once its first frame is shown.
int PictureOfRenderer(const std::wstring& renderer, const std::wstring& unixPath,
                      const std::wstring& path)
{
    const std::wstring report = harness::MakeTempFolder(L"screenshot") + L"renderer.log";
    SetEnvironmentVariableW(L"QUORVEL_RENDERER_LOG", report.c_str());
    const std::wstring bin = harness::BinFolder();
    PROCESS_INFORMATION process{};
    if (!harness::StartProgram(bin + renderer, bin, process, L"640 480 0 1 0"))
        return Fail(L"cannot start the renderer");
    CloseHandle(process.hThread);
    int status = 0;
    HWND window = nullptr;
    if (!harness::WaitFor(
            [&]
            {
                window = FindWindowW(RendererWindowClass, nullptr);
                return window != nullptr && !harness::ReadFileBytes(report).empty();
            }))
        status = Fail(L"the renderer drew no frame");
    else if (!TakeRendererPicture(window, unixPath, path))
        status = Fail(L"no picture of the drawn frame was saved");
    if (window)
        PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    if (WaitForSingleObject(process.hProcess, harness::PatienceMs) != WAIT_OBJECT_0)
    {
        TerminateProcess(process.hProcess, 1);
        status = Fail(L"the renderer did not end");
    }
    CloseHandle(process.hProcess);
    return status;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2 && argc != 3)
        return Fail(L"usage: screenshot.exe UNIX_PATH [RENDERER]");
    const std::wstring unixPath = argv[1];
    const std::wstring path = L"Z:" + unixPath;
    DeleteFileW(path.c_str());
    if (argc == 3)
        return PictureOfRenderer(argv[2], unixPath, path);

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
