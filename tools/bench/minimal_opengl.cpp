// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The renderer bench's OpenGL baseline: a window, a context, one triangle per frame, SwapBuffers
// at the asked interval; what the OpenGL sample does at the least, without text or read-back.
#include "minimal_program.h"
#include "picture.h"

#include <GL/gl.h>

// WGL_EXT_swap_control's wglSwapIntervalEXT, declared here since the Windows SDK has no wglext.h.
using PFNWGLSWAPINTERVALEXTPROC = BOOL(WINAPI*)(int interval);

namespace
{

// Draws until asked to end; the context is current on the window's DC.
int DrawFrames(HWND window, HDC dc, const MinimalArguments& arguments)
{
    const auto swapInterval = reinterpret_cast<PFNWGLSWAPINTERVALEXTPROC>(
        reinterpret_cast<void*>(wglGetProcAddress("wglSwapIntervalEXT")));
    if (swapInterval == nullptr || !swapInterval(arguments.vsync))
        return MinimalFailure(L"wglSwapIntervalEXT", static_cast<long>(GetLastError()));
    glViewport(0, 0, arguments.width, arguments.height);
    glClearColor(((ClearColour >> 16) & 0xFF) / 255.0f, ((ClearColour >> 8) & 0xFF) / 255.0f,
                 (ClearColour & 0xFF) / 255.0f, 1.0f);
    while (NextFrame(window))
    {
        glClear(GL_COLOR_BUFFER_BIT);
        glBegin(GL_TRIANGLES);
        for (const MinimalVertex& vertex : MinimalTriangle)
        {
            glColor3ub(static_cast<GLubyte>(vertex.rgb >> 16),
                       static_cast<GLubyte>(vertex.rgb >> 8), static_cast<GLubyte>(vertex.rgb));
            glVertex2f(vertex.x, vertex.y);
        }
        glEnd();
        FrameDrawn(window, L"minimal-OpenGL");
        SwapBuffers(dc);
        FramePresented();
    }
    return 0;
}

int Run(HWND window, const MinimalArguments& arguments)
{
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.cColorBits = 24; // RGBA in the main plane, as zero asks
    const HDC dc = GetDC(window);
    const int index = ChoosePixelFormat(dc, &format);
    if (index == 0 || !SetPixelFormat(dc, index, &format))
        return MinimalFailure(L"SetPixelFormat", static_cast<long>(GetLastError()));
    const HGLRC context = wglCreateContext(dc);
    if (context == nullptr)
        return MinimalFailure(L"wglCreateContext", static_cast<long>(GetLastError()));
    int status = 0;
    if (wglMakeCurrent(dc, context))
    {
        status = DrawFrames(window, dc, arguments);
        wglMakeCurrent(nullptr, nullptr);
    }
    else
        status = MinimalFailure(L"wglMakeCurrent", static_cast<long>(GetLastError()));
    wglDeleteContext(context);
    ReleaseDC(window, dc);
    return status;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return RunMinimalProgram(L"Minimal OpenGL program", Run);
}
