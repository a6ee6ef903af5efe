// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// Test channel: when the environment variable QUORVEL_RENDERER_LOG names a file, a renderer
// appends one line of key=value pairs after its first frame, and one whenever it stops or starts
// drawing again. An API file that keeps the channel answers its two questions (TestReport), and
// may let QUORVEL_RENDERER_STANDIN stand in for a call's result (StandsIn); a renderer built
// on a sample may delete this file, test_report.cpp and the API file's part.
#pragma once

#include "renderer.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string_view>

// Whether a code stands in for the call, which is then not made: where QUORVEL_RENDERER_STANDIN
// holds "call=0xCODE*N" for it (entries separated by ';'), for its first N times, with the code
// in result. So a test shows what a system other than its own returns.
bool StandsIn(std::wstring_view call, long& result);

// Writes the line "state=stopped NAMEReferences=N" as Stop releases a COM object (the device,
// Direct3D 9's object), with what IUnknown::Release returned (its page: the new count, for
// tests): each object made on the device holds it, so anything above 0 is one Stop did not
// release.
void ReportReleased(std::wstring_view name, unsigned long referencesLeft);

// What the API reports back about its device and swap chain.
struct DeviceFacts
{
    std::wstring_view api;                  // api=OpenGL, Direct3D9 or Direct3D10
    int interval = -1;                      // interval=: the swap or presentation interval
    std::wstring_view device;               // device=: the device type, as the API names it
    std::optional<int> swapChainFullScreen; // dxgiFullScreen=: what DXGI says, Direct3D 10 only
};

// The channel's lines, written from the API file's answers: the frame line for the first frame
// after the start and after each stop, with the back buffer's centre and bottom-right pixels, and
// one line when drawing stops. Without a log nothing is asked and nothing is written.
class TestReport : public FrameWatcher
{
  public:
    // For a back buffer of the asked size.
    explicit TestReport(const RendererArguments& arguments);
    void FrameDrawn(HWND window, int framesPresented) final;
    void DrawingStopped(int framesPresented) final;

  protected:
    // What the API says of its device now.
    virtual DeviceFacts Facts() = 0;
    // One pixel of the frame just drawn, 0xRRGGBB, counted from the top left; none when it
    // cannot be read.
    virtual std::optional<std::uint32_t> ReadPixel(int x, int y) = 0;

  private:
    int width_;
    int height_;
    bool wanted_;            // a test log is asked for
    bool reportNext_ = true; // the next frame drawn is the first since the start or a stop
};
