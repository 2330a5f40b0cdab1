/*
 * Turns strings and bitmaps into scene objects whose flat mesh follows the glyph pixels. A string
 * goes through the font to rows of characters and is fitted to the wanted size, then bitmapcubes2
 * puts the mesh from bitmapcubes2mesh in a renderer. That mesh builder marks cells in a BitmapGrid
 * and adds wedges for half pixels before rectangles for full ones; the order matters because the
 * rectangles use up the flags that the wedges read.
 */
#include "assets/text_objects.h"

#include "assets/mesh2d.h"

#include <algorithm>
#include <stdexcept>

namespace mg {

namespace {

/// Cell flags and vertex numbers of the mesh builder, on a grid one cell wider than the bitmap on every side.
class BitmapGrid {
public:
    // The bitmap and its margin take w + 2 cells a row; the extra column and row hold the corners
    // on the far edges. For w = 8, cells run from 0 to 9 and corners from 0 to 10.
    BitmapGrid(int w, int h, float rw, float rh)
        : cols_(w + 3), w_(w), h_(h), rw_(rw), rh_(rh), cells_(size_t((h + 3) * (w + 3))) {}

    struct Cell {
        bool full = false;
        bool half = false;
        int corner = 0;  ///< vertex number + 1 of the cell's top-left corner; 0 while not made
        int centre = 0;  ///< vertex number + 1 of the cell's centre
    };
    Cell& at(int row, int col) { return cells_[size_t(row * cols_ + col)]; }

    /// The vertex index of a grid corner, made on first use.
    int corner(int row, int col) {
        // The reference stays valid across make, which grows vertices and not cells_.
        int& n = at(row, col).corner;
        // For w = 8 and rw = 10, column 1 lies at (1/10 - 0.5) * 10 = -4. Rows count downwards, so
        // y falls as row grows.
        if (n == 0) n = make({(float(col) / float(w_ + 2) - 0.5f) * rw_, (0.5f - float(row) / float(h_ + 2)) * rh_});
        return n - 1;
    }
    /// The vertex index of a cell centre, made on first use.
    int centre(int row, int col) {
        int& n = at(row, col).centre;
        if (n == 0)
            n = make({((float(col) + 0.5f) / float(w_ + 2) - 0.5f) * rw_,
                      (0.5f - (float(row) + 0.5f) / float(h_ + 2)) * rh_});
        return n - 1;
    }

    std::vector<Vec2> vertices;
    std::vector<int> triangles;
    void triangle(int a, int b, int c) { triangles.insert(triangles.end(), {a, b, c}); }

private:
    // Returns the new size, which is the index plus one, so that 0 can mean not made.
    int make(Vec2 p) {
        vertices.push_back(p);
        return int(vertices.size());
    }
    int cols_, w_, h_;
    float rw_, rh_;
    std::vector<Cell> cells_;
};

// Half pixels: a triangle from the cell's centre towards each full neighbour.
void addWedges(BitmapGrid& g, int w, int h) {
    for (int r = 1; r <= h; ++r)
        for (int c = 1; c <= w; ++c) {
            if (!g.at(r, c).half) continue;
            // Each wedge lists its corners clockwise with x right and y up, as the rectangles do.
            // A half pixel with no full neighbour above, below or beside it draws nothing.
            if (g.at(r + 1, c).full) {
                const int C = g.centre(r, c), BL = g.corner(r + 1, c), BR = g.corner(r + 1, c + 1);
                g.triangle(BR, BL, C);
            }
            if (g.at(r - 1, c).full) {
                const int C = g.centre(r, c), TL = g.corner(r, c), TR = g.corner(r, c + 1);
                g.triangle(TL, TR, C);
            }
            if (g.at(r, c - 1).full) {
                const int C = g.centre(r, c), TL = g.corner(r, c), BL = g.corner(r + 1, c);
                g.triangle(BL, TL, C);
            }
            if (g.at(r, c + 1).full) {
                const int C = g.centre(r, c), BR = g.corner(r + 1, c + 1), TR = g.corner(r, c + 1);
                g.triangle(TR, BR, C);
            }
        }
}

// Full pixels: greedy rectangles, each as wide as its first row allows, then as deep as that width allows.
void addRectangles(BitmapGrid& g, int w, int h) {
    for (int r = 1; r <= h; ++r)
        for (int c = 1; c <= w; ++c) {
            if (!g.at(r, c).full) continue;
            // e and f stop one past the rectangle, so they double as the grid lines of its right
            // and bottom edges.
            int e = c + 1;
            while (e < w + 2 && g.at(r, e).full) ++e;
            int f = r + 1;
            auto rowFull = [&](int row) {
                for (int k = c; k < e; ++k)
                    if (!g.at(row, k).full) return false;
                return true;
            };
            while (f < h + 2 && rowFull(f)) ++f;
            // Clearing the cells keeps the scan from covering them twice. For rows "XX" and "X "
            // the first rectangle is 2 by 1 and the lower cell gets its own.
            for (int i = r; i < f; ++i)
                for (int k = c; k < e; ++k) g.at(i, k).full = false;
            const int TL = g.corner(r, c), TR = g.corner(r, e), BL = g.corner(f, c), BR = g.corner(f, e);
            g.triangle(TL, TR, BL);
            g.triangle(BR, BL, TR);
        }
}

}  // namespace

MeshPtr bitmapcubes2mesh(const std::vector<std::string>& hello, int owidth, int oheight, float rwidth, float rheight,
                         bool optimize2dmesh) {
    const int w = std::max(owidth, 0), h = std::max(oheight, 0);
    BitmapGrid grid(w, h, rwidth, rheight);
    // The limits keep i + 1 and j + 1 within the grid's h + 3 rows and w + 3 columns, however long
    // the bitmap is.
    for (int i = 0; i < int(hello.size()) && i < h + 2; ++i) {
        const std::string& row = hello[size_t(i)];
        for (int j = 0; j < int(row.size()) && j < w + 2; ++j) {
            const char ch = row[size_t(j)];
            if (ch == ' ' || ch == '.') continue;
            (ch == 'o' ? grid.at(i + 1, j + 1).half : grid.at(i + 1, j + 1).full) = true;
        }
    }
    addWedges(grid, w, h);
    addRectangles(grid, w, h);

    mesh2d flat;
    flat.vertices = std::move(grid.vertices);
    flat.triangles = std::move(grid.triangles);
    flat.reduce(optimize2dmesh);
    return flat.extrude3d0();
}

void make1(GameObject go, float scale, bool prop, bool center) {
    Mesh* mesh = go.mesh();
    if (!mesh) return;
    const Bounds b = mesh->bounds();
    const bool hasX = b.extents.x > 0, hasY = b.extents.y > 0;
    // Extents are half sizes, so this is scale over the full width: a mesh 4 wide has extent 2,
    // and 1 / 2 * 0.5 = 0.25 brings it to 1.
    float fx = hasX ? scale / b.extents.x * 0.5f : 1;
    float fy = hasY ? scale / b.extents.y * 0.5f : 1;
    if (prop && hasX && hasY) fx = fy = std::min(fx, fy);
    std::vector<Vec3> v = mesh->vertices();
    for (Vec3& p : v) {
        // The shift comes before the scaling, so the centre lands on the origin; it moves z too,
        // though z is not scaled.
        if (center) p -= b.center;
        p = {fx * p.x, fy * p.y, p.z};
    }
    mesh->setVertices(std::move(v));
    mesh->recalculateBounds();
}

GameObject TextObjects::bitmapcubes2(const std::vector<std::string>& hello, int width, int height, float rwidth,
                                     float rheight) {
    GameObject o = scene_.create("zvbmc2-" + std::to_string(width) + "x" + std::to_string(height) + "y");
    MeshRenderer& renderer = o.addRenderer();
    renderer.mesh = bitmapcubes2mesh(hello, width, height, rwidth, rheight, optimize2dmesh);
    renderer.material = material_gui0_;
    renderer.receiveShadows = false;
    return o;
}

GameObject TextObjects::GOstring(const std::string& a, gosymbolflags, float& xsize, float& ysize) {
    int width = 0, height = 0;
    const FontRows rows = fontq_.getfont(a, width, height);
    float rwidth = float(width), rheight = float(height);
    // Sizes only shrink; an empty bitmap stays 0 by 0.
    if (ysize > 0 && rheight > 0 && ysize / rheight < 1) {
        const float q = ysize / rheight;
        rwidth *= q;
        rheight *= q;
    }
    // Starts from the width left by the height step: 20 by 10 pixels with both limits 1 become 2
    // by 1, then 1 by 0.5.
    if (xsize > 0 && rwidth > 0 && xsize / rwidth < 1) {
        const float q = xsize / rwidth;
        rwidth *= q;
        rheight *= q;
    }
    xsize = rwidth;
    ysize = rheight;
    return bitmapcubes2(*rows, width, height, rwidth, rheight);
}

GameObject TextObjects::GOstring(const std::string& a, float x, float y) { return GOstring(a, gosymbolflags{}, x, y); }

GameObject TextObjects::GOstringUC(const std::string& a) { return GOstring(a, 0, 1); }

GameObject TextObjects::GOstring(const std::string& a) {
    return cache_.GetFromCache<GameObject>(
        "GOstring:" + a, [&] { return GOstringUC(a); }, true);
}

GameObject TextObjects::GOsymbol1x1(const std::string& s, bool bg) {
    return GOsymbol1x1(s, gosymbolflags{.bg = bg, .optimize = true});
}

GameObject TextObjects::GOsymbol1x1(const std::string& s, gosymbolflags) {
    // GOstring hands out a copy, so the collider does not reach the cached template.
    GameObject o = GOstring(s);
    o.addBoxCollider();
    return o;
}

GameObject TextObjects::GOsymbol1x1(const std::string& s, gosymbolflags z, float& xsize, float& ysize) {
    GameObject o = GOstring(s, z, xsize, ysize);
    o.addBoxCollider();
    return o;
}

GameObject TextObjects::GOonesymbol(const std::string& s) {
    // Checked before building, so a throw leaves no stray object in the scene.
    if (!addrealback_) throw std::logic_error("GOonesymbol needs the HUD's button dressing (setAddRealBack)");
    GameObject o = GOstring(s, 1, 1);
    addrealback_(o, false, true, true, true, false, false);
    return o;
}

}  // namespace mg
