// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The stand-in playing a renderer for the checker's tests: a GDI window that keeps the
// renderer contract, or breaks one rule of it on purpose, as QUORVEL_STANDIN_PLAY names it.
#pragma once

#include <string_view>

// Runs the renderer the mode names with the process's command line; its exit status.
int PlayRenderer(std::wstring_view mode, const wchar_t* commandLine);
