// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The turning triangle.
#include "picture.h"

#include "sample_choices.h"

#include <windows.h>

#include <cmath>

// The turn follows the performance counter (QueryPerformanceCounter's page: finer than a
// microsecond), not GetTickCount, which steps every 10 to 16 ms: on a display of 120 Hz or more
// two frames would show one picture.
std::array<Vertex, 3> TriangleNow()
{
    constexpr std::int64_t TurnMs = 4000;
    constexpr float Radius = 0.6f;
    LARGE_INTEGER count{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    const float turn = TurnAt({count.QuadPart, frequency.QuadPart}, TurnMs);
    constexpr std::array<std::uint32_t, 3> colours{0xE04030, 0x40C040, 0x4060E0};
    std::array<Vertex, 3> triangle{};
    for (std::size_t i = 0; i < triangle.size(); ++i)
    {
        const float angle = 6.2831853f * (turn + static_cast<float>(i) / 3.0f);
        triangle[i] = {Radius * std::sin(angle), Radius * std::cos(angle), colours[i]};
    }
    return triangle;
}
