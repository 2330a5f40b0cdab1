// Builders of the text layer that nothing in the app calls: gold 3D icons, a bitmap drawn as one red cube a pixel,
// and a bare mesh object. They are kept working for tools and tests.
#pragma once

#include "assets/shape_builder.h"
#include "assets/standard_materials.h"
#include "assets/text_objects.h"

#include <string>
#include <vector>

namespace mg {

class TextIcons {
public:
    /// Builds with the game's text objects and shape builder, dressing pieces in its standard gold material;
    /// all must outlive this object.
    TextIcons(Scene& scene, TextObjects& text, ShapeBuilder& shapes, const StdMaterials& materials)
        : scene_(scene), text_(text), shapes_(shapes), materials_(materials) {}

    /// A gold 3D icon about 1 unit across, facing -z: sound on and off, the podium, and pause, play, next level
    /// and restart inside a ring are built of solid pieces; any other code is its glyph flattened into 8 by 8
    /// cells of a unit square, scaled by 0.8.
    GameObject GOsymbol1x1(char16_t a, gosymbolflags z);
    /// "zvbitmapcube": one red standard cube of edge 0.1 for every cell that is not a space, 0.1 apart, centred;
    /// no shadows.
    GameObject bitmapcubes(const std::vector<std::string>& hello, int width, int height);
    /// "meshobject": the mesh in the gold material, with normals, tangents and bounds recomputed.
    GameObject meshobject(MeshPtr m);

private:
    /// A gold slab of the outline (box corner order) under the parent, its back face pushed out by `bevel`.
    GameObject slab(GameObject parent, std::vector<Vec2> outline, float bevel = 0.1f);
    /// A gold ring of diameter 1 round the view axis under the parent.
    GameObject ring(GameObject parent);

    Scene& scene_;
    TextObjects& text_;
    ShapeBuilder& shapes_;
    const StdMaterials& materials_;
};

}  // namespace mg
