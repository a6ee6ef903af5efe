// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
#include "frames.h"

#include "renderer_contract.h"

namespace observe
{

std::optional<unsigned> FramesPresented(HWND window, DWORD patienceMs)
{
    static const UINT message = RegisterWindowMessageW(FramesPresentedMessageName);
    DWORD_PTR frames = 0;
    if (message == 0 ||
        SendMessageTimeoutW(window, message, 0, 0, SMTO_ABORTIFHUNG, patienceMs, &frames) == 0)
        return std::nullopt;
    if (frames == 0)
        return std::nullopt;
    return static_cast<unsigned>(frames);
}

} // namespace observe
