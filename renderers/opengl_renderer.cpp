// Quorvel_OGL.exe: the OpenGL sample renderer. OpenGL has no reference device, so
// referenceRasterizer is shown and reported but changes nothing.
#include "renderer_window.h"

#include <GL/gl.h>
#include <GL/wglext.h>

namespace
{

struct OpenGlState
{
    HWND window = nullptr;
    HDC dc = nullptr;
    HGLRC context = nullptr;
    bool modeChanged = false;
};

// The display's exact mode of that size, at the deepest colour it offers.
std::optional<DEVMODEW> FindDisplayMode(int width, int height)
{
    std::optional<DEVMODEW> found;
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    for (DWORD i = 0; EnumDisplaySettingsW(nullptr, i, &mode); ++i)
    {
        if (static_cast<int>(mode.dmPelsWidth) == width &&
            static_cast<int>(mode.dmPelsHeight) == height &&
            (!found || mode.dmBitsPerPel > found->dmBitsPerPel))
            found = mode;
    }
    return found;
}

void Shutdown(OpenGlState& state)
{
    if (state.context != nullptr)
    {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(state.context);
    }
    if (state.window != nullptr && IsWindow(state.window))
        DestroyWindow(state.window);
    if (state.modeChanged)
        ChangeDisplaySettingsW(nullptr, 0);
    state = {};
}

// Switches the display to the requested mode; false after the error box.
bool EnterFullScreen(OpenGlState& state, const RendererArguments& arguments)
{
    std::optional<DEVMODEW> mode = FindDisplayMode(arguments.width, arguments.height);
    if (!mode)
    {
        ReportFailure(L"EnumDisplaySettingsW", ERROR_BAD_ARGUMENTS,
                      L"The display has no " + std::to_wstring(arguments.width) + L" x " +
                          std::to_wstring(arguments.height) + L" mode for full screen.");
        return false;
    }
    mode->dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
    const LONG result = ChangeDisplaySettingsW(&*mode, CDS_FULLSCREEN);
    if (result != DISP_CHANGE_SUCCESSFUL)
    {
        ReportFailure(L"ChangeDisplaySettingsW (CDS_FULLSCREEN)", result,
                      L"The display did not switch to the requested mode.");
        return false;
    }
    state.modeChanged = true;
    return true;
}

// A double-buffered RGBA context on the window, current on this thread.
bool CreateContext(OpenGlState& state)
{
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 24;
    format.iLayerType = PFD_MAIN_PLANE;
    state.dc = GetDC(state.window);
    const int index = ChoosePixelFormat(state.dc, &format);
    if (index == 0)
    {
        ReportFailure(L"ChoosePixelFormat", static_cast<long>(GetLastError()),
                      L"No OpenGL driver offers a double-buffered pixel format for this window.");
        return false;
    }
    if (!SetPixelFormat(state.dc, index, &format))
    {
        ReportFailure(L"SetPixelFormat", static_cast<long>(GetLastError()));
        return false;
    }
    state.context = wglCreateContext(state.dc);
    if (state.context == nullptr)
    {
        ReportFailure(L"wglCreateContext", static_cast<long>(GetLastError()));
        return false;
    }
    if (!wglMakeCurrent(state.dc, state.context))
    {
        ReportFailure(L"wglMakeCurrent", static_cast<long>(GetLastError()));
        return false;
    }
    return true;
}

void DrawFrame(const RendererArguments& arguments, const TextImage& text)
{
    glViewport(0, 0, arguments.width, arguments.height);
    glClearColor(((ClearColour >> 16) & 0xFF) / 255.0f, ((ClearColour >> 8) & 0xFF) / 255.0f,
                 (ClearColour & 0xFF) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_TRIANGLES);
    for (const Vertex& vertex : TriangleNow())
    {
        glColor3ub(static_cast<GLubyte>(vertex.rgb >> 16), static_cast<GLubyte>(vertex.rgb >> 8),
                   static_cast<GLubyte>(vertex.rgb));
        glVertex2f(vertex.x, vertex.y);
    }
    glEnd();
    if (!text.pixels.empty())
    {
        // The text's top row at the margin, drawn downwards.
        glRasterPos2f(-1.0f + 2.0f * TextMargin / static_cast<float>(arguments.width),
                      1.0f - 2.0f * TextMargin / static_cast<float>(arguments.height));
        glPixelZoom(1.0f, -1.0f);
        glDrawPixels(text.width, text.height, GL_BGRA_EXT, GL_UNSIGNED_BYTE, text.pixels.data());
    }
}

std::uint32_t ReadPixel(int x, int yFromTop, int height)
{
    GLubyte rgba[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(x, height - 1 - yFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return (static_cast<std::uint32_t>(rgba[0]) << 16) | (rgba[1] << 8) | rgba[2];
}

int Run(OpenGlState& state, const RendererArguments& arguments)
{
    if (arguments.fullScreen != 0 && !EnterFullScreen(state, arguments))
        return ApiFailedStatus;
    state.window = CreateRendererWindow(L"Quorvel OpenGL renderer", arguments);
    if (state.window == nullptr || !CreateContext(state))
        return ApiFailedStatus;

    const auto swapInterval = reinterpret_cast<PFNWGLSWAPINTERVALEXTPROC>(
        reinterpret_cast<void*>(wglGetProcAddress("wglSwapIntervalEXT")));
    const auto getSwapInterval = reinterpret_cast<PFNWGLGETSWAPINTERVALEXTPROC>(
        reinterpret_cast<void*>(wglGetProcAddress("wglGetSwapIntervalEXT")));
    if (swapInterval == nullptr || getSwapInterval == nullptr)
        return ReportFailure(L"wglGetProcAddress (wglSwapIntervalEXT)",
                             static_cast<long>(GetLastError()),
                             L"The OpenGL driver lacks WGL_EXT_swap_control, so vsync cannot be "
                             L"switched on or off.");
    if (!swapInterval(arguments.vsync != 0 ? 1 : 0))
        return ReportFailure(L"wglSwapIntervalEXT", static_cast<long>(GetLastError()));

    const TextImage text = DrawSettingsText(
        L"Quorvel OpenGL renderer", arguments,
        arguments.referenceRasterizer != 0 ? L"(OpenGL has no reference rasterizer)" : L"");
    RunFrames(
        [&](bool first)
        {
            DrawFrame(arguments, text);
            if (first)
            {
                const std::wstring facts =
                    L"api=OpenGL interval=" + std::to_wstring(getSwapInterval()) +
                    L" device=none center=" +
                    Hex(ReadPixel(arguments.width / 2, arguments.height / 2, arguments.height)) +
                    L" corner=" +
                    Hex(ReadPixel(arguments.width - 1, arguments.height - 1, arguments.height));
                ReportFirstFrame(state.window, facts);
            }
            SwapBuffers(state.dc);
        });
    return 0;
}

} // namespace

int RunRenderer(const RendererArguments& arguments)
{
    OpenGlState state;
    const int status = Run(state, arguments);
    Shutdown(state);
    return status;
}
