// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// A renderer of one's own, made from the Direct3D 9 sample outside the tree without its test
// channel (build_own_renderer.py puts it in own-renderer/ beside this program's folder): the real
// launcher starts it with its defaults, and it shows its window and presents frames until Escape.
#include "launcher_fixture.h"
#include "sample_renderer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

std::wstring OwnRendererFolder()
{
    return harness::OwnFolder() + L"..\\own-renderer\\";
}

class OwnRendererTest : public test::LauncherTest
{
  protected:
    void TearDown() override
    {
        SetEnvironmentVariableW(L"QUORVEL_RENDERER_LOG", nullptr);
        LauncherTest::TearDown();
    }
};

TEST_F(OwnRendererTest, TheLauncherStartsItAndItDrawsUntilEscape)
{
    const std::wstring folder = harness::MakeTempFolder(L"own");
    ASSERT_NO_FATAL_FAILURE(Install(folder, {L"Quorvel_D3D9.exe"}, OwnRendererFolder()));
    // Asked for, the samples' test log would be written: this renderer has no test channel.
    const std::wstring logPath = harness::MakeTempFolder(L"log") + L"renderer.log";
    SetEnvironmentVariableW(L"QUORVEL_RENDERER_LOG", logPath.c_str());
    ASSERT_NO_FATAL_FAILURE(Start(folder, folder));
    // The launcher's defaults: Direct3D 9, 1024x768, windowed.
    PostMessageW(Item(IDC_BTN_LAUNCH), BM_CLICK, 0, 0);
    EXPECT_EQ(ExitStatus(), 0u);

    HWND window = nullptr;
    ASSERT_TRUE(harness::WaitFor([&] { return (window = test::RendererWindowOf(0)) != nullptr; }))
        << "no renderer window appeared";
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 1024);
    EXPECT_EQ(client.bottom, 768);
    // Its first frames: the count it answers grows.
    EXPECT_TRUE(test::FramesGoOn(window))
        << "no frames were presented; shown: " << harness::MessageBoxText(GetForegroundWindow());

    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    const HANDLE renderer = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId);
    ASSERT_NE(renderer, nullptr);
    PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageW(window, WM_KEYUP, VK_ESCAPE, 0xC0010001);
    DWORD status = 12345;
    if (WaitForSingleObject(renderer, harness::PatienceMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(renderer, &status);
    CloseHandle(renderer);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(GetFileAttributesW(logPath.c_str()), INVALID_FILE_ATTRIBUTES)
        << "the renderer wrote the test channel's log";
}

} // namespace
