// Writes a PNG sheet of every glyph of the bitmap font and a few sentences, drawn by the real renderer into an
// offscreen GL ES 3 window: the glyph sets at 4 pixels a glyph pixel, the sentences at 40 and at 27 pixels a line.
//
//   font_sheet OUT.png                 the sheet
//   font_sheet OUT.png TEXT PIXELS     only TEXT, PIXELS a glyph pixel ("\uNNN" is icon code NNN, "\n" a newline)
//
// Run with SDL_VIDEODRIVER=offscreen where there is no display.
#include "assets/cacher.h"
#include "assets/font.h"
#include "assets/text_objects.h"
#include "engine/png.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "platform/window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

using namespace mg;

constexpr Color kBackground{22 / 255.0f, 32 / 255.0f, 58 / 255.0f, 1};
constexpr Color kInk{1, 244 / 255.0f, 214 / 255.0f, 1};
constexpr Color kSmallInk{180 / 255.0f, 230 / 255.0f, 1, 1};

/// Lays text objects out on a page whose units are pixels, x right and y down from the top-left corner.
class Page {
public:
    Page(Scene& scene, TextObjects& text) : scene_(scene), text_(text) {}

    /// Places the text with its top-left corner at (x, y): `size` pixels a glyph pixel when `perPixel`, else
    /// `size` pixels for the whole block. Returns the block's width and height in pixels.
    Vec2 place(const std::string& s, float x, float y, float size, bool perPixel, const MaterialPtr& ink) {
        int width = 0, height = 0;
        text_.fontq().getfont(s, width, height);
        const float blockHeight = perPixel ? size * float(height) : size;
        GameObject o = text_.GOstringUC(s);  // 1 unit high, width / height wide, centred
        o.setSharedMaterial(ink);
        const float blockWidth = height > 0 ? blockHeight * float(width) / float(height) : 0;
        o.setLocalScale({blockHeight, blockHeight, 1});
        o.setPosition({x + blockWidth / 2, -(y + blockHeight / 2), 0});
        bottom_ = std::max(bottom_, y + blockHeight);
        return {blockWidth, blockHeight};
    }
    float bottom() const { return bottom_; }

    /// Draws the page into an offscreen window of its size, opened on the first call, and returns the pixels,
    /// bottom row first.
    std::vector<Color32> draw(int width, int height) {
        // Kept to the end of the process: closing the context unloads the GL driver, whose own allocations the
        // leak checker would then blame on this program.
        struct Gl {
            std::unique_ptr<Window> window;
            Renderer renderer;
        };
        static Gl& gl = *new Gl{
            // At the page's own size, whatever the display: the pixels are read back at that size.
            Window::open(
                {.title = "font sheet", .width = width, .height = height, .resizable = false, .fitDisplay = false}),
            Renderer{}};
        Window* window = gl.window.get();
        Renderer& renderer = gl.renderer;
        scene_.screenWidth = window->pixelWidth();
        scene_.screenHeight = window->pixelHeight();
        GameObject cam = scene_.create("camera");
        Camera& c = cam.addCamera();
        c.orthographic = true;
        c.orthographicSize = float(height) / 2;
        c.nearClipPlane = 1;
        c.farClipPlane = 100;
        c.clearFlags = ClearFlags::SolidColor;
        c.backgroundColor = kBackground;
        cam.setPosition({float(width) / 2, -float(height) / 2, -10});  // looking along +z at the texts' front
        renderer.render(scene_);
        return renderer.readPixels(width, height);
    }

private:
    Scene& scene_;
    TextObjects& text_;
    float bottom_ = 0;
};

/// The text of a command-line argument: "\uNNN" is icon code NNN, "\n" a newline.
std::string unescape(const char* p) {
    std::string s;
    for (; *p; ++p) {
        if (p[0] == '\\' && p[1] == 'u') {
            char* end = nullptr;
            s += zev::icon(char16_t(std::strtol(p + 2, &end, 10)));
            p = end - 1;
        } else if (p[0] == '\\' && p[1] == 'n') {
            s += '\n';
            ++p;
        } else {
            s += *p;
        }
    }
    return s;
}

int run(int argc, char** argv) {
    Scene scene;
    Cacher cache;
    font fontq(cache);
    auto ink = std::make_shared<Material>(ShaderKind::GuiText);
    ink->color = kInk;
    auto smallInk = std::make_shared<Material>(ShaderKind::GuiText);
    smallInk->color = kSmallInk;
    TextObjects text(scene, cache, fontq, ink);
    Page page(scene, text);
    constexpr float kMargin = 16;

    if (argc == 4) {
        const Vec2 size = page.place(unescape(argv[2]), kMargin, kMargin, std::strtof(argv[3], nullptr), true, ink);
        const int w = int(size.x + 2 * kMargin), h = int(size.y + 2 * kMargin);
        writePng(argv[1], w, h, page.draw(w, h));
        return 0;
    }

    std::string icons, iconsFirst, iconsSecond;
    for (char16_t c = 256; c <= 281; ++c) {
        if (c == 264) continue;  // no glyph
        icons += zev::icon(c);
        (c < 269 ? iconsFirst : iconsSecond) += zev::icon(c) + " ";
    }
    const std::vector<std::string> glyphLines = {
        "ABCDEFGHIJKLM", "NOPQRSTUVWXYZ", "abcdefghijklm", "nopqrstuvwxyz", "0123456789 !%-.:=@~",
    };
    const std::vector<std::string> sentences = {
        "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG",
        "The quick brown fox jumps over the lazy dog.",
        "Level 12: 100% - score 4096! Moves 37 = 3:05",
        icons,
        zev::icon(zev::CHAR_LIVES) + " 3  " + zev::icon(zev::CHAR_COIN) + " 250  " + zev::icon(zev::CHAR_LOCK) +
            " 200" + zev::icon(zev::CHAR_TIMES) + zev::icon(zev::CHAR_COIN) + "  " + zev::icon(zev::CHAR_TIME) +
            " 0:42  " + zev::icon(zev::CHAR_MOVES) + " 17",
    };

    float y = kMargin;
    for (const std::string& line : glyphLines) y += page.place(line, kMargin, y, 4, true, ink).y + 4;
    for (const std::string& line : {iconsFirst, iconsSecond}) y += page.place(line, kMargin, y, 4, true, ink).y + 8;
    y += 8;
    for (const std::string& line : sentences) y += page.place(line, kMargin, y, 40, false, ink).y + 8;
    y += 16;
    for (const std::string& line : glyphLines) y += page.place(line, kMargin, y, 27, false, smallInk).y + 3;
    for (const std::string& line : sentences) y += page.place(line, kMargin, y, 27, false, smallInk).y + 3;

    const int w = 1300, h = int(page.bottom() + kMargin);
    writePng(argv[1], w, h, page.draw(w, h));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: font_sheet OUT.png [TEXT PIXELS]\n");
        return 2;
    }
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "font_sheet: %s\n", e.what());
        return 1;
    }
}
