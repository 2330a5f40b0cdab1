#include "platform/links.h"

#include <SDL.h>

#include <cstdio>

namespace mg {

void SystemLinks::open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) std::fprintf(stderr, "could not open %s: %s\n", url.c_str(), SDL_GetError());
}

}  // namespace mg
