// What the three sample renderers share beside the argument reader: their window, their error
// box, the picture they draw and the report of the test channel.
#pragma once

#include "argument_reader.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Exit statuses: 0 after Escape or the close box.
inline constexpr int RefusedArgumentsStatus = 2;
inline constexpr int ApiFailedStatus = 3;

// The background colour every renderer clears to, as 0xRRGGBB.
inline constexpr std::uint32_t ClearColour = 0x202840;

// The class of every renderer's window, by which the tests and the screenshot find it.
inline constexpr wchar_t RendererWindowClass[] = L"QuorvelSampleRenderer";

// Reads the five values from the process's command line; on refusal shows the error box.
std::optional<RendererArguments> ReadCommandLine();

// The error box of a call that failed: its name, its code with the system's text for it, and
// what that means for the user. Returns ApiFailedStatus.
int ReportFailure(std::wstring_view call, long code, std::wstring_view meaning = {});

// A window whose client area is exactly width x height, or a borderless one of that size at the
// screen's origin for full screen; shown and in front. Null on failure, after the error box.
HWND CreateRendererWindow(const wchar_t* caption, const RendererArguments& arguments);

// Handles the waiting messages; false once the window has been closed.
bool HandleMessages();

// Draws frames until the window is closed; first is true for the first frame only.
template <typename Frame> void RunFrames(Frame frame)
{
    for (bool first = true; HandleMessages(); first = false)
        frame(first);
}

// Each renderer's own part, given the accepted values; its result is the exit status.
int RunRenderer(const RendererArguments& arguments);

struct Vertex
{
    float x, y;        // normalised device coordinates, -1 to 1, y upwards
    std::uint32_t rgb; // 0xRRGGBB
};

// The triangle for this moment: it turns once every four seconds around the centre, which it
// always covers. Integer milliseconds keep Direct3D 9's single-precision FPU harmless.
std::array<Vertex, 3> TriangleNow();

// The five values as text on a dark panel, 32 bits per pixel in B, G, R, X byte order, top row
// first.
struct TextImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};
TextImage DrawSettingsText(std::wstring_view title, const RendererArguments& arguments,
                           std::wstring_view note = {});
inline constexpr int TextMargin = 8;

// Test channel: when QUORVEL_RENDERER_LOG names a file, one line of key=value pairs about the
// first frame is appended to it. Renderers name what they read back; this adds the window's
// client size and the current display mode.
void ReportFirstFrame(HWND window, std::wstring_view apiFacts);

std::wstring Hex(std::uint32_t value);

// Releases a COM object once it goes out of scope.
template <typename T> struct Held
{
    T* p = nullptr;
    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held()
    {
        if (p != nullptr)
            p->Release();
    }
    T* operator->() const
    {
        return p;
    }
};
