// Writes the runners' 512 x 512 icons into a folder (the app's built-in resources, resources/s):
//   runner_icons FOLDER
#include "games/runner/runner_icons.h"
#include "engine/perlin.h"
#include "engine/png.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: runner_icons FOLDER\n");
        return 2;
    }
    try {
        const std::string folder = argv[1];
        const mg::Picture e = mg::rhythmicon(mg::perlinNoise), a = mg::laneicon(mg::perlinNoise);
        mg::writePng(folder + "/moxe1-512x512", e.w, e.h, e.pixels);
        mg::writePng(folder + "/moxa-512x512", a.w, a.h, a.pixels);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "runner_icons: %s\n", e.what());
        return 1;
    }
    return 0;
}
