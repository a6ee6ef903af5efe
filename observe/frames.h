// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The frames a renderer says it has presented, through the contract's optional registered
// message: a count that needs no screen to be read.
#pragma once

#include <windows.h>

#include <optional>

namespace observe
{

// The renderer window's count of presented frames; nothing when it does not answer within the
// patience, or answers 0 (what a window that does not know the message answers).
std::optional<unsigned> FramesPresented(HWND window, DWORD patienceMs = 1000);

} // namespace observe
