// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The entry point of every sample renderer: refused arguments end it before any window exists.
#include "argument_reader.h"
#include "error_box.h"
#include "renderer_window.h"

#include <optional>

namespace
{

// The five values from the process's command line; none after the error box.
std::optional<RendererArguments> ReadCommandLine()
{
    const ArgumentReading reading =
        ReadRendererArguments(ArgumentsAfterProgramName(GetCommandLineW()));
    if (!reading.arguments)
        ShowErrorBox(L"The arguments were refused. " + reading.refusal);
    return reading.arguments;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const std::optional<RendererArguments> arguments = ReadCommandLine();
    return arguments ? RunRenderer(*arguments) : RefusedArgumentsStatus;
}
