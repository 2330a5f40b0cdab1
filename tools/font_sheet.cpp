// Writes a PNG sheet of every glyph of the bitmap font and a few sentences, at a large size and at 27 pixels a
// line, by rasterising the text meshes' triangles (sampled at pixel centres, as the GPU does without
// multisampling).
//
//   font_sheet OUT.png                 the sheet
//   font_sheet OUT.png TEXT PIXELS     only TEXT (UTF-8; "\\uXXX" for an icon code), PIXELS a glyph pixel
#include "assets/cacher.h"
#include "assets/font.h"
#include "assets/text_objects.h"
#include "engine/scene.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace mg;

struct Image {
    int width, height;
    std::vector<Color32> pixels;  // top row first
    Image(int w, int h, Color32 fill) : width(w), height(h), pixels(size_t(w * h), fill) {}
    void set(int x, int y, Color32 c) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[size_t(y * width + x)] = c;
    }
};

// Fills the triangles of a mesh placed with its left edge at x, its top edge at y (pixels, y down), `scale`
// pixels a unit.
void drawMesh(Image& img, const Mesh& mesh, float x, float y, float scale, Color32 colour) {
    const Bounds b = mesh.bounds();
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    auto toPixel = [&](Vec3 p) { return Vec2(x + (p.x - b.min().x) * scale, y + (b.max().y - p.y) * scale); };
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vec2 a = toPixel(v[size_t(t[i])]), c = toPixel(v[size_t(t[i + 1])]), d = toPixel(v[size_t(t[i + 2])]);
        const int x0 = int(std::floor(std::min({a.x, c.x, d.x}))), x1 = int(std::ceil(std::max({a.x, c.x, d.x})));
        const int y0 = int(std::floor(std::min({a.y, c.y, d.y}))), y1 = int(std::ceil(std::max({a.y, c.y, d.y})));
        auto edge = [](Vec2 p, Vec2 q, Vec2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
        const float area = edge(a, c, d);
        if (area == 0) continue;
        for (int py = y0; py <= y1; ++py)
            for (int px = x0; px <= x1; ++px) {
                const Vec2 s(float(px) + 0.5f, float(py) + 0.5f);
                const float w0 = edge(c, d, s) / area, w1 = edge(d, a, s) / area, w2 = edge(a, c, s) / area;
                if (w0 >= 0 && w1 >= 0 && w2 >= 0) img.set(px, py, colour);
            }
    }
}

// Draws a text at (x, y), `lineHeight` pixels a line, or, when `pixel` is set, that many pixels a glyph pixel.
void drawText(Image& img, TextObjects& text, Scene& scene, const std::string& s, float x, float y, float lineHeight,
              Color32 colour, bool pixel = false) {
    GameObject o = text.GOstringUC(s);
    const Mesh& mesh = *o.sharedMesh();
    int width = 0, height = 0;
    text.fontq().getfont(s, width, height);
    // The object is one unit high for its whole block, separator rows included.
    const float scale = pixel ? lineHeight * float(height) : lineHeight * float(height) / float(std::max(1, height));
    drawMesh(img, mesh, x, y, scale, colour);
    scene.destroy(o);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: font_sheet OUT.png [TEXT PIXELS]\n");
        return 2;
    }
    Scene scene;
    Cacher cache;
    font fontq(cache);
    MaterialPtr gui = std::make_shared<Material>(ShaderKind::GuiText);
    TextObjects text(scene, cache, fontq, gui);

    std::string icons, iconsFirst, iconsSecond;
    for (char16_t c = 256; c <= 281; ++c) {
        if (c == 264) continue;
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

    if (argc == 4) {
        std::string s;
        for (const char* p = argv[2]; *p; ++p) {
            if (p[0] == '\\' && p[1] == 'u') {
                s += zev::icon(char16_t(std::strtol(p + 2, nullptr, 10)));
                p += 4;
            } else if (p[0] == '\\' && p[1] == 'n') {
                s += '\n';
                ++p;
            } else {
                s += *p;
            }
        }
        const float pixels = std::strtof(argv[3], nullptr);
        int width = 0, height = 0;
        fontq.getfont(s, width, height);
        Image one(int(float(width) * pixels) + 32, int(float(height) * pixels) + 32, Color32{22, 32, 58, 255});
        drawText(one, text, scene, s, 16, 16, pixels, Color32{255, 244, 214, 255}, true);
        return stbi_write_png(argv[1], one.width, one.height, 4, one.pixels.data(), one.width * 4) ? 0 : 1;
    }

    const Color32 background{22, 32, 58, 255}, ink{255, 244, 214, 255}, small{180, 230, 255, 255};
    Image img(1300, 2100, background);
    float y = 16;
    const float big = 84;  // 4 pixels a glyph pixel for a line of letters
    for (const std::string& line : glyphLines) {
        drawText(img, text, scene, line, 16, y, 4, ink, true);
        y += big + 8;
    }
    for (const std::string& line : {iconsFirst, iconsSecond}) {
        drawText(img, text, scene, line, 16, y, 4, ink, true);
        y += 4 * 24 + 8;
    }
    for (const std::string& line : sentences) {
        drawText(img, text, scene, line, 16, y, 40, ink);
        y += 48;
    }
    y += 16;
    for (const std::string& line : glyphLines) {
        drawText(img, text, scene, line, 16, y, 27, small);
        y += 30;
    }
    for (const std::string& line : sentences) {
        drawText(img, text, scene, line, 16, y, 27, small);
        y += 30;
    }
    scene.endFrame();
    const int height = std::min(img.height, int(y) + 16);
    if (!stbi_write_png(argv[1], img.width, height, 4, img.pixels.data(), img.width * 4)) {
        std::fprintf(stderr, "font_sheet: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
