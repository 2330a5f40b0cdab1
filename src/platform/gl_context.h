// The OpenGL ES context the app draws with. Header-only, so that the bench's floor, a bare window that measures
// the window library and the GL driver alone, asks for the same context without linking the platform layer.
#pragma once

#include <SDL.h>

namespace mg {

/// Asks SDL for the app's context in the windows made from now on: OpenGL ES 3.0, a 24-bit depth buffer, an 8-bit
/// stencil buffer, double-buffered.
inline void requestAppGlContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace mg
