// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The checks of the renderer contract, one row each: a short name, the level it starts at, the
// rule in words, and the function that runs it against one renderer.
#pragma once

#include <span>
#include <string>

namespace checker
{

struct RendererUnderCheck;

enum class Verdict
{
    Pass,
    Fail,
    Skip,
};

// A check's verdict and what it rests on.
struct Finding
{
    Verdict verdict;
    std::wstring reason; // what was seen; for a skip, why this machine cannot show it
};

struct Check
{
    const wchar_t* name;
    int level;
    std::wstring rule; // with the numbers of the bounds and limits the check uses
    Finding (*run)(const RendererUnderCheck& renderer);
};

// Every check, in the order they run.
std::span<const Check> Checks();

} // namespace checker
