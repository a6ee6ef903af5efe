// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// What the renderer bench's three minimal programs share: the same five values on the command
// line as the sample renderers, a window whose client area is width x height, the frame loop,
// and the two signals the bench reads (the first frame's log line and the frame count).
#pragma once

// The frame count is asked with the contract's message, FramesPresentedMessageName.
#include "renderer_contract.h"

#include <windows.h>

#include <cstdint>

// Exit status when a call failed; the log line names the call.
inline constexpr int MinimalFailedStatus = 3;

struct MinimalArguments
{
    int width = 0;
    int height = 0;
    int vsync = 0;
};

// The same triangle as the samples' (radius 0.6 around the centre), standing still, so the clear
// and the fill cost both the same per frame.
struct MinimalVertex
{
    float x, y;        // normalised device coordinates, y upwards
    std::uint32_t rgb; // 0xRRGGBB
};
inline constexpr MinimalVertex MinimalTriangle[3] = {
    {0.0f, 0.6f, 0xE04030}, {0.5196152f, -0.3f, 0x40C040}, {-0.5196152f, -0.3f, 0x4060E0}};

// Reads the arguments (status 2 when refused), makes a shown window whose client area is exactly
// width x height, runs the API's part on it and destroys the window once that has returned.
int RunMinimalProgram(const wchar_t* caption,
                      int (*run)(HWND window, const MinimalArguments& arguments));

// Handles the waiting messages, and waits for more while the window is minimised; false once
// WM_CLOSE or Escape has asked the program to end.
bool NextFrame(HWND window);

// Called after a frame's drawing, before its Present: for the first frame, where the samples
// write theirs, appends the bench's line to the file QUORVEL_RENDERER_LOG names, if any.
void FrameDrawn(HWND window, const wchar_t* api);

// Counts a frame presented, for the frame-count message.
void FramePresented();

// Appends "failed=CALL code=0x..." to the same log; returns MinimalFailedStatus.
int MinimalFailure(const wchar_t* call, long code);
