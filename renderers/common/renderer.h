// What each API's sample gives the shared skeleton: one Renderer, whose parts the skeleton calls
// in this order. The skeleton (renderer_window.cpp) owns the entry point, the window, the frame
// loop, the wait while nothing is shown and the exit statuses.
#pragma once

#include "display_modes.h"
#include "renderer_contract.h"
#include "test_report.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

// What became of a frame, or of an attempt to recover.
enum class Shown
{
    Yes,    // on the screen: draw on
    No,     // not seen (occluded, device lost): wait for the window's messages, then Recover
    Failed, // the error box has been shown: the renderer ends with ApiFailedStatus
};

class Renderer
{
  public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    virtual ~Renderer() = default;

    // Before any window exists, so that no window is seen before a box: whether the API renders
    // the asked size by the limits it reports without a device (CheckFrameLimit); false after
    // the box.
    virtual bool CheckSize() = 0;
    // Before any window exists, for full screen: the display's modes in 32-bit colour, as the API
    // lists them; none after the box.
    virtual std::optional<std::vector<DisplayMode>> ListModes() = 0;
    // Makes the device on the shown window, and takes full screen; false after the box.
    virtual bool Start(HWND window) = 0;
    // Draws one frame into the back buffer.
    virtual void Draw() = 0;
    // Shows the frame drawn.
    virtual Shown Present() = 0;
    // After a frame that was not shown, and whenever the window becomes active again: whether
    // frames can be shown now, after making again whatever the API lost.
    virtual Shown Recover() = 0;
    // The application was activated or deactivated (WM_ACTIVATEAPP); called from the frame loop,
    // not from the window procedure. No asks for Recover before the next frame.
    virtual Shown Activate(bool /*active*/)
    {
        return Shown::Yes;
    }
    // The client area took a new size (WM_SIZE), other than a minimise.
    virtual void Resize(int /*width*/, int /*height*/) {}
    // Test channel: what the API reports about the frame just drawn. Only called when a test log
    // is asked for.
    virtual FirstFrameFacts Facts() = 0;
    // Gives back the device, the full-screen state and the display mode while the window still
    // exists; called once Start has been called, whether it succeeded or not, and at most once
    // more (after the end of the session, from the window procedure).
    virtual void Stop() = 0;
};

// Defined by each API file: its window's caption and its renderer for the accepted values.
extern const wchar_t RendererTitle[];
std::unique_ptr<Renderer> MakeRenderer(const RendererArguments& arguments);
