// A renderer of one's own, made from the Direct3D 9 sample outside the tree without its test
// channel (build_own_renderer.py puts it in own-renderer/ beside this program's folder): the real
// launcher starts it with its defaults, and it shows its window and presents frames until Escape.
#include "launcher_fixture.h"
#include "renderer_window.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

std::wstring OwnRendererFolder()
{
    return harness::FolderOf(harness::ModulePath()) + L"..\\own-renderer\\";
}

struct VisibleRendererSearch
{
    HWND found;
};

BOOL CALLBACK FindVisibleRenderer(HWND window, LPARAM param)
{
    if (!IsWindowVisible(window) || harness::ClassOf(window) != RendererWindowClass)
        return TRUE;
    reinterpret_cast<VisibleRendererSearch*>(param)->found = window;
    return FALSE;
}

// The frames the renderer has presented so far, as it answers the skeleton's registered message;
// -1 when it does not answer.
int FramesPresented(HWND window)
{
    static const UINT message = RegisterWindowMessageW(FramesPresentedMessageName);
    DWORD_PTR frames = 0;
    if (SendMessageTimeoutW(window, message, 0, 0, SMTO_NORMAL, harness::PatienceMs, &frames) == 0)
        return -1;
    return static_cast<int>(frames);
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

    VisibleRendererSearch search{nullptr};
    ASSERT_TRUE(harness::WaitFor(
        [&]
        {
            EnumWindows(FindVisibleRenderer, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        }))
        << "no renderer window appeared";
    const HWND window = search.found;
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 1024);
    EXPECT_EQ(client.bottom, 768);
    // Its first frames: the count it answers grows.
    const int first = FramesPresented(window);
    EXPECT_TRUE(
        harness::WaitFor([&] { return first >= 0 && FramesPresented(window) >= first + 2; }))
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
