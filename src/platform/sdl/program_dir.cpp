#include "platform/sdl/program_dir.h"

#include <SDL.h>

namespace machine {

std::filesystem::path programDirectory() {
    // Needs no SDL_Init: a headless run asks too.
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path dir(base);
    SDL_free(base);
    return dir;
}

}  // namespace machine
