// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// What the launcher and every renderer agree on: the renderers' file names, the capacity of a full
// path, the five values on a renderer's command line with their bounds, the exit statuses the
// sample renderers use, and the optional frame count a renderer may tell.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The renderers stand beside the launcher under these names.
inline constexpr std::wstring_view OpenGlRendererFile = L"Quorvel_OGL.exe";
inline constexpr std::wstring_view Direct3D9RendererFile = L"Quorvel_D3D9.exe";
inline constexpr std::wstring_view Direct3D10RendererFile = L"Quorvel_D3D10.exe";

// The launcher starts a renderer by its full path. A full path, read whole by the launcher, a
// renderer or a checker, fits in this many wide characters with its terminator: the longest path
// Windows accepts (Microsoft's page "Maximum Path Length Limitation").
inline constexpr std::size_t PathCapacity = 32768;

// The five values a renderer receives, in command-line order.
struct RendererArguments
{
    std::int32_t width;
    std::int32_t height;
    std::int32_t fullScreen;
    std::int32_t vsync;
    std::int32_t referenceRasterizer;
};

// The sizes of the launcher's resolution list, in its order: a renderer that cannot open one
// names those it can, as the user will find them there.
struct RendererSize
{
    std::int32_t width;
    std::int32_t height;
};
inline constexpr std::array<RendererSize, 8> LauncherSizes{{
    {640, 480},
    {800, 600},
    {1024, 768},
    {1152, 864},
    {1280, 800},
    {1280, 1024},
    {1680, 1020},
    {1600, 1200},
}};

// The form of the command line after the program's name, as the refusal message shows it.
inline constexpr std::wstring_view ExpectedArgumentForm =
    L"width height fullScreen vsync referenceRasterizer";

// Width and height a renderer accepts; the three flags are 0 or 1.
inline constexpr std::int32_t MinRendererSize = 1;
inline constexpr std::int32_t MaxRendererSize = 16384;

// A sample renderer ends with 0 on Escape or the close box, with RefusedArgumentsStatus after
// arguments it refused, and with ApiFailedStatus when its API, mode or device cannot be had.
inline constexpr int RendererEndedStatus = 0;
inline constexpr int RefusedArgumentsStatus = 2;
inline constexpr int ApiFailedStatus = 3;

// Optional: a renderer's window may answer this registered window message (RegisterWindowMessageW)
// with the count of frames it has presented so far, as the samples do. A checker or a bench then
// counts frames without reading the screen. A window that does not know the message answers 0, as
// DefWindowProc does for any message.
inline constexpr wchar_t FramesPresentedMessageName[] = L"QuorvelFramesPresented";
