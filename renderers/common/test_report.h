// Test channel: when the environment variable QUORVEL_RENDERER_LOG names a file, a renderer
// appends one line of key=value pairs after its first frame, and one whenever it stops or starts
// drawing again. A renderer built on a sample may delete its Facts function and this channel.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string_view>

// Sent to a renderer's window, this registered message returns the frames presented so far: a
// bench counts frames with it, with the log off. A window that does not know it answers 0.
inline constexpr wchar_t FramesPresentedMessageName[] = L"QuorvelFramesPresented";

// What the API reports back about the frame just drawn, before it is presented.
struct FirstFrameFacts
{
    std::wstring_view api;                  // api=OpenGL, Direct3D9 or Direct3D10
    int interval = -1;                      // interval=: the swap or presentation interval
    std::wstring_view device;               // device=: the device type, as the API names it
    std::optional<int> swapChainFullScreen; // dxgiFullScreen=: what DXGI says, Direct3D 10 only
    std::optional<std::uint32_t> center;    // center=: the back buffer's centre pixel, 0xRRGGBB
    std::optional<std::uint32_t> corner;    // corner=: its bottom-right pixel
};

// Whether a test log is asked for; without one no facts are gathered at all.
bool TestReportWanted();

// The frame line: the window's client size, the display mode, the frames presented so far and
// the API's facts.
void ReportFrame(HWND window, int framesPresented, const FirstFrameFacts& facts);

// The line written when the renderer stops drawing (minimised, occluded, device lost).
void ReportWaiting(int framesPresented);
