// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// Starting the chosen renderer from the launcher's own folder.
#pragma once

#include <windows.h>

// Reads the choices from the dialog's controls and starts the renderer beside the launcher.
// True when the renderer was started. When the start fails, an error box owned by the dialog
// has told the user why; when the rendering API names no renderer, nothing is shown.
bool LaunchRenderer(HWND dialog);
