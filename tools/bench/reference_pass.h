// The yardstick of the benchmark: one full-screen pass of a lit, normal-mapped surface with mipmapped textures, as
// the games' bumped materials draw it. Frames are reported as multiples of it, so that figures from machines of
// different speeds compare.
#pragma once

namespace mg {

class Renderer;

/// Milliseconds one full-screen normal-mapped pass of width x height pixels takes, the median of `repeats` passes,
/// each waited for until its pixels are finished. Draws into the window of the renderer's current context.
double normalMappedPassMs(Renderer& renderer, int width, int height, int repeats = 60);

}  // namespace mg
