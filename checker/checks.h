// The checks of the renderer contract, one row each: a short name, the level it starts at, the
// rule in words, and the function that runs it against one renderer.
#pragma once

#include "renderer_run.h"

#include <span>
#include <string>

namespace checker
{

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
    const wchar_t* rule;
    Finding (*run)(const RendererUnderCheck& renderer);
};

inline constexpr int LowestLevel = 1;
inline constexpr int HighestLevel = 10;
inline constexpr int DefaultLevel = 5;

// Every check, in the order they run.
std::span<const Check> Checks();

} // namespace checker
