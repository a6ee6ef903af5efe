// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The turning triangle.
#include "picture.h"

#include <windows.h>

#include <cmath>

std::array<Vertex, 3> TriangleNow()
{
    constexpr DWORD TurnMs = 4000;
    constexpr float Radius = 0.6f;
    const float turn = static_cast<float>(GetTickCount() % TurnMs) / TurnMs;
    constexpr std::array<std::uint32_t, 3> colours{0xE04030, 0x40C040, 0x4060E0};
    std::array<Vertex, 3> triangle{};
    for (std::size_t i = 0; i < triangle.size(); ++i)
    {
        const float angle = 6.2831853f * (turn + static_cast<float>(i) / 3.0f);
        triangle[i] = {Radius * std::sin(angle), Radius * std::cos(angle), colours[i]};
    }
    return triangle;
}
