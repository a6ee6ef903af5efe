// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The fixed launch choices and the rules that turn the chosen ones into a renderer's executable
// name and its command line. Pure functions: no window, no platform call.
#pragma once

#include "renderer_contract.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

struct RendererEntry
{
    std::wstring_view text;       // entry of the rendering API list
    std::wstring_view executable; // renderer beside the launcher
};

// Listed, and searched by FindRenderer, in this order.
inline constexpr std::array<RendererEntry, 3> RendererTable{{
    {L"OpenGL", OpenGlRendererFile},
    {L"Direct3D 9", Direct3D9RendererFile},
    {L"Direct3D 10", Direct3D10RendererFile},
}};
inline constexpr int DefaultRenderer = 1;

// Shown in this order, unsorted: "1680x1020" stands before "1600x1200" on purpose. The texts of
// the contract's LauncherSizes, in its order (rules_test holds them to it).
inline constexpr std::array<std::wstring_view, LauncherSizes.size()> ResolutionList{
    L"640x480",  L"800x600",   L"1024x768",  L"1152x864",
    L"1280x800", L"1280x1024", L"1680x1020", L"1600x1200",
};
inline constexpr int DefaultResolution = 2;

// Check-box states, with the platform's values (BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE).
inline constexpr unsigned BoxUnchecked = 0;
inline constexpr unsigned BoxChecked = 1;
inline constexpr unsigned BoxIndeterminate = 2;

struct Resolution
{
    std::int32_t width;
    std::int32_t height;
};

// Capacity of the argument string, in characters with the terminator.
inline constexpr std::size_t ArgumentCapacity = 1024;
using ArgumentString = std::array<wchar_t, ArgumentCapacity>;

// Reads "WIDTHxHEIGHT" as the pattern "%ix%i" would: white space before each number is skipped,
// each number may carry a sign and is hexadecimal after 0x, octal after a leading 0, decimal
// otherwise. A number that is not there keeps its default, 640 by 480. A number beyond the
// 32-bit range saturates at INT32_MAX or INT32_MIN. A 0x not followed by a hexadecimal digit
// reads as the number 0, leaving the x in the text.
Resolution ParseResolution(std::wstring_view text);

// The renderer's options from the three check boxes' states; only BoxChecked counts as checked,
// so an indeterminate "Windowed mode" box asks for full screen.
RendererArguments MakeRendererArguments(Resolution resolution, unsigned windowedState,
                                        unsigned vsyncState, unsigned referenceRasterizerState);

// "width height fullScreen vsync referenceRasterizer": five signed decimal integers, single
// spaces between them; at most 59 characters.
ArgumentString FormatRendererArguments(const RendererArguments& arguments);

// Length of the folder part of a full path, its drive and directory as a path split gives them:
// through the last backslash or slash, or else through the drive's colon. "C:\\Games\\x.exe" has
// the folder "C:\\Games\\", a network path "\\\\host\\share\\x.exe" the folder "\\\\host\\share\\".
std::size_t FolderLength(std::wstring_view path);

// The executable of the first RendererTable row whose text occurs in apiText (case-sensitive),
// or none.
std::optional<std::wstring_view> FindRenderer(std::wstring_view apiText);
