// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// Resource and control identifiers shared by the resource script and the code.
#pragma once

#define IDD_LAUNCHER 101
#define IDI_LAUNCHER 101

#define IDC_RENDER_API 1002
#define IDC_RESOLUTION 1003
#define IDC_BTN_LAUNCH 1004
#define IDC_BTN_CANCEL 1005
#define IDC_WINDOWED 1006
#define IDC_VSYNC 1007
#define IDC_REFERENCE_RASTERIZER 1008
