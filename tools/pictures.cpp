// The pictures that show the app outside it, made by the app itself (tools/renew-pictures runs both):
//
//   pictures strip OUT.png   plays the collection and each game a little on the test rig, photographs each at
//                            540 x 960 and lays the photographs side by side in two rows (the README's strip)
//   pictures icon OUT.png    lays four of the built-in game icons into one 512 x 512 icon (the menu entry's)
//
// The same build gives the same pictures: the rig runs on its virtual clock with its fixed seed.
#include "drive/rig.h"
#include "engine/png.h"
#include "platform/quit_signals.h"
#include "platform/resources.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using mg::Color32;
using nlohmann::ordered_json;

/// A picture, bottom row first, as the engine keeps them.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

Picture decode(std::span<const unsigned char> bytes, const std::string& what) {
    std::shared_ptr<mg::Texture> texture = mg::readPng(bytes);
    if (!texture) throw std::runtime_error(what + " is not a PNG picture");
    return {texture->width(), texture->height(), texture->takePixels()};
}

Picture readfile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes, path.string());
}

/// How much of source pixel `i` (the span [i, i+1)) the span [from, to) covers.
float overlap(int i, float from, float to) { return std::max(0.0f, std::min(to, i + 1.0f) - std::max(from, float(i))); }

/// `picture` at `width` x `height`, each new pixel the average of the source area under it, so that a reduction
/// keeps thin lines and letters instead of dropping them. Colours are weighted by their alpha.
Picture scaled(const Picture& picture, int width, int height) {
    Picture out{width, height, std::vector<Color32>(size_t(width) * height)};
    const float sx = float(picture.width) / width, sy = float(picture.height) / height;
    for (int y = 0; y < height; y++) {
        const float y0 = y * sy, y1 = (y + 1) * sy;
        for (int x = 0; x < width; x++) {
            const float x0 = x * sx, x1 = (x + 1) * sx;
            float r = 0, g = 0, b = 0, a = 0, area = 0;
            for (int j = int(y0); j < std::min(picture.height, int(std::ceil(y1))); j++)
                for (int i = int(x0); i < std::min(picture.width, int(std::ceil(x1))); i++) {
                    const float w = overlap(i, x0, x1) * overlap(j, y0, y1);
                    const Color32 c = picture.pixels[size_t(j) * picture.width + i];
                    const float wa = w * c.a;
                    r += wa * c.r;
                    g += wa * c.g;
                    b += wa * c.b;
                    a += wa;
                    area += w;
                }
            auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); };
            out.pixels[size_t(y) * width + x] =
                a > 0 ? Color32{byte(r / a), byte(g / a), byte(b / a), byte(a / area)} : Color32{0, 0, 0, 0};
        }
    }
    return out;
}

/// The pictures in rows of `columns`, each scaled to `height`, `gap` pixels of `background` between them and
/// around; transparent pixels show the background.
Picture sheet(const std::vector<Picture>& pictures, int height, int columns, int gap, Color32 background) {
    std::vector<Picture> cells;
    for (const Picture& p : pictures)
        cells.push_back(scaled(p, std::max(1, int(std::lround(double(p.width) * height / p.height))), height));
    const int count = int(cells.size()), rows = (count + columns - 1) / columns;
    std::vector<int> columnWidth(std::min(columns, count), 0);
    for (int i = 0; i < count; i++) columnWidth[i % columns] = std::max(columnWidth[i % columns], cells[i].width);
    Picture out{gap, gap + rows * (height + gap), {}};
    for (int w : columnWidth) out.width += w + gap;
    out.pixels.assign(size_t(out.width) * out.height, background);
    for (int i = 0; i < count; i++) {
        int left = gap;
        for (int c = 0; c < i % columns; c++) left += columnWidth[c] + gap;
        const int top = gap + (i / columns) * (height + gap);
        const int bottom = out.height - top - height;  // rows are kept bottom first
        const Picture& cell = cells[i];
        for (int y = 0; y < cell.height; y++)
            for (int x = 0; x < cell.width; x++) {
                const Color32 s = cell.pixels[size_t(y) * cell.width + x];
                Color32& d = out.pixels[size_t(bottom + y) * out.width + left + x];
                auto mix = [a = s.a / 255.0f](uint8_t over, uint8_t under) {
                    return static_cast<uint8_t>(std::lround(over * a + under * (1 - a)));
                };
                d = {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), 255};
            }
    }
    return out;
}

constexpr Color32 kStripBackground{40, 40, 46, 255};

/// One picture of the strip: a game id and the rig commands that bring it to a moment worth showing, from the
/// first frame on. "press NAME" taps the HUD item of that name where the rig says a tap reaches it; "tap" taps the
/// middle of the screen, where no HUD item lies in play; every other line goes to the rig as it is.
struct Scene {
    std::string game;
    std::vector<std::string> steps;
};

/// A puzzle at level 13, past its tutorial: a record of twelve wins makes a board of some size.
Scene puzzle(const std::string& id) {
    return {id,
            {"frames 10", "set " + id + "_trackrecord \"WWWWWWWWWWWW\"", "set " + id + "_didtutorial 1", "frames 20",
             "game " + id, "frames 60", "press button_play", "frames 300"}};
}

/// A game from its start: its first frames, play, then `steps`.
Scene played(const std::string& id, std::vector<std::string> steps) {
    std::vector<std::string> all = {"frames 30", "game " + id, "frames 60", "press button_play"};
    all.insert(all.end(), steps.begin(), steps.end());
    return {id, std::move(all)};
}

/// The strip, in the README's order.
std::vector<Scene> scenes() {
    return {
        {"call", {"frames 150"}},
        puzzle("moxc1"),
        puzzle("moxc3"),
        puzzle("moxc4"),
        puzzle("moxc5"),
        puzzle("moxc2"),
        played("moxe1", {"frames 50"}),
        played("moxa", {"frames 40"}),
        played("wedgle", {"frames 40", "tap", "frames 50", "tap", "frames 50", "tap", "frames 50", "tap", "frames 40"}),
        played("moxb", {"frames 300", "down 500 480", "frames 30", "up", "frames 30"}),
        played("moxd1", {"frames 10", "tap", "frames 40"}),
        played("moxpela1", {"frames 240"}),
    };
}

ordered_json run(mg::Rig& rig, const std::string& line) {
    ordered_json answer = rig.execute(line);
    if (answer.contains("error")) throw std::runtime_error(line + ": " + answer["error"].get<std::string>());
    return answer;
}

void tapat(mg::Rig& rig, float x, float y) {
    run(rig, "down " + std::to_string(int(x)) + " " + std::to_string(int(y)));
    run(rig, "frames 1");
    run(rig, "up");
    run(rig, "frames 1");
}

Picture photograph(const Scene& scene, const fs::path& folder) {
    mg::Rig rig(mg::RigOptions{});
    for (const std::string& step : scene.steps) {
        if (step.starts_with("press ")) {
            const std::string name = step.substr(6);
            const ordered_json state = run(rig, "state");
            auto button = std::find_if(state["buttons"].begin(), state["buttons"].end(),
                                       [&](const ordered_json& b) { return b["name"] == name; });
            if (button == state["buttons"].end()) throw std::runtime_error(scene.game + ": no " + name + " to tap");
            tapat(rig, (*button)["x"].get<float>(), (*button)["y"].get<float>());
        } else if (step == "tap") {  // the middle of the screen, where no HUD item lies in play
            tapat(rig, 270, 480);
        } else {
            run(rig, step);
        }
    }
    run(rig, "draw on");
    run(rig, "frames 2");
    const fs::path shot = folder / (scene.game + ".png");
    run(rig, "shot " + shot.string());
    rig.close();
    return readfile(shot);
}

void strip(const fs::path& out) {
    const fs::path folder = fs::temp_directory_path() / ("minigames-strip-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::vector<Picture> shots;
    try {
        for (const Scene& scene : scenes()) {
            std::fprintf(stderr, "photographing %s\n", scene.game.c_str());
            shots.push_back(photograph(scene, folder));
        }
    } catch (...) {
        fs::remove_all(folder);
        throw;
    }
    fs::remove_all(folder);
    const Picture picture = sheet(shots, 300, 6, 6, kStripBackground);
    mg::writePng(out.string(), picture.width, picture.height, picture.pixels);
}

void icon(const fs::path& out) {
    std::vector<Picture> icons;
    for (std::string_view id : {"moxc1", "wedgle", "moxa", "moxd1"}) {
        const std::string name = "s/" + std::string(id) + "-512x512";
        auto bytes = mg::Resources::builtin().find(name);
        if (!bytes) throw std::runtime_error("no built-in resource " + name);
        icons.push_back(decode(*bytes, name));
    }
    const Picture picture = sheet(icons, 250, 2, 4, Color32{0, 0, 0, 0});
    mg::writePng(out.string(), picture.width, picture.height, picture.pixels);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view what = argc == 3 ? argv[1] : "";
    if (what != "strip" && what != "icon") {
        std::fprintf(stderr, "usage: pictures strip OUT.png | pictures icon OUT.png\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    mg::installQuitSignals();
    try {
        if (what == "strip")
            strip(argv[2]);
        else
            icon(argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
