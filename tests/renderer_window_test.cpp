// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The samples' skeleton in this process, on a renderer that draws nothing: its window on a
// monitor of another scale (WM_DPICHANGED, sent as the system sends it, its rectangle pointing
// into this process) keeps its client area and tells the renderer no other size.
#include "harness.h"
#include "renderer.h"
#include "renderer_window.h"
#include "sample_renderer.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

const wchar_t RendererTitle[] = L"Quorvel skeleton test renderer";

namespace
{

// The sizes the skeleton told the renderer, from the renderer's thread.
std::mutex SizesLock;
std::vector<SIZE> SizesTold; // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

class DrawingNothing final : public Renderer
{
  public:
    bool ShowBoxUnlessSizeRenders() override
    {
        return true;
    }
    std::optional<std::vector<DisplayMode>> ListModes() override
    {
        return std::vector<DisplayMode>{};
    }
    FrameOutcome Start(HWND, bool) override
    {
        return FrameOutcome::Seen;
    }
    bool UploadPanel(const SettingsPanel&) override
    {
        return true;
    }
    void Draw() override {}
    // A frame a millisecond at most, so the loop does not take a core.
    FrameOutcome Present() override
    {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
        return FrameOutcome::Seen;
    }
    FrameOutcome Recover() override
    {
        return FrameOutcome::Seen;
    }
    void Resize(int width, int height) override
    {
        const std::lock_guard<std::mutex> lock(SizesLock);
        SizesTold.push_back({width, height});
    }
    void Stop() override {}
};

std::wstring Dimensions(LONG width, LONG height)
{
    return std::to_wstring(width) + L"x" + std::to_wstring(height);
}

struct Move
{
    UINT dpi;
    POINT topLeft;
};

TEST(RendererWindow, AMonitorOfAnotherScaleKeepsTheClientAreaAndTheRenderersSize)
{
    int status = -1;
    std::thread loop([&] { status = RunRenderer({800, 600, 0, 0, 0}); });
    HWND window = nullptr;
    ASSERT_TRUE(harness::WaitFor(
        [&]
        {
            window = test::RendererWindowOf(GetCurrentProcessId());
            return window != nullptr && test::FramesPresented(window) > 0;
        }))
        << "no window drew";
    // 100 %, 200 %, 150 %, and back to the system's own.
    const UINT systemDpi = []
    {
        const HDC screen = GetDC(nullptr);
        const UINT dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSX));
        ReleaseDC(nullptr, screen);
        return dpi;
    }();
    const Move moves[] = {{96, {40, 30}}, {192, {100, 60}}, {144, {20, 10}}, {systemDpi, {60, 50}}};
    UINT dpi = systemDpi;
    for (const Move& move : moves)
    {
        SCOPED_TRACE(move.dpi);
        // The system's suggestion: the window's rectangle scaled from the DPI it had.
        RECT frame{};
        GetWindowRect(window, &frame);
        RECT suggested{move.topLeft.x, move.topLeft.y,
                       move.topLeft.x + MulDiv(frame.right - frame.left, static_cast<int>(move.dpi),
                                               static_cast<int>(dpi)),
                       move.topLeft.y + MulDiv(frame.bottom - frame.top, static_cast<int>(move.dpi),
                                               static_cast<int>(dpi))};
        EXPECT_EQ(SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(move.dpi, move.dpi),
                               reinterpret_cast<LPARAM>(&suggested)),
                  0);
        dpi = move.dpi;
        GetWindowRect(window, &frame);
        EXPECT_EQ(frame.left, move.topLeft.x) << "the window is not where the system suggests";
        EXPECT_EQ(frame.top, move.topLeft.y);
        RECT client{};
        GetClientRect(window, &client);
        EXPECT_EQ(Dimensions(client.right, client.bottom), L"800x600");
        EXPECT_TRUE(test::FramesGoOn(window));
    }
    {
        const std::lock_guard<std::mutex> lock(SizesLock);
        EXPECT_FALSE(SizesTold.empty()) << "the renderer was never told its size";
        for (const SIZE& size : SizesTold)
            EXPECT_EQ(Dimensions(size.cx, size.cy), L"800x600") << "the buffers would change size";
    }
    PostMessageW(window, WM_CLOSE, 0, 0);
    loop.join();
    EXPECT_EQ(status, RendererEndedStatus);
}

} // namespace

std::unique_ptr<Renderer> MakeRenderer(const RendererArguments&)
{
    return std::make_unique<DrawingNothing>();
}
