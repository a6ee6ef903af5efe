// The entry point of every sample renderer: refused arguments end it before any window exists.
#include "renderer_window.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const std::optional<RendererArguments> arguments = ReadCommandLine();
    return arguments ? RunRenderer(*arguments) : RefusedArgumentsStatus;
}
