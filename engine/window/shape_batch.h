#pragma once

#include <span>
#include <vector>

#include "common/color.h"
#include "common/vector2.h"
#include "common/vector3.h"

namespace engine::window {

using common::Color;
using common::Vector2;
using common::Vector3;

// How the fragment shader cuts a quad into a shape; the values match the shader's.
enum class ShapeKind { Box = 0, Ellipse = 1, Triangle = 2, Glyph = 3 };

// How the fragment shader cuts out one shape: the same for all of its vertices.
struct ShapeStyle {
    float kind = 0.0f;  // a ShapeKind
    float cornerRadius = 0.0f;
    float softness = 0.0f;
    float ring = 0.0f;
    float radialFill = 1.0f;
    float glyphBias = 0.0f;
};

// One vertex of the shape shader. `local` is the point in the shape's own plane, with the shape's
// centre at 0 and in the same units as `halfSize`; for glyphs it is the point in the font atlas.
struct ShapeVertex {
    float position[3];
    float local[2];
    float halfSize[2];
    float color[4];
    ShapeStyle style;
};

// A flat shape in the plane spanned by `right` and `up` (unit vectors), `halfSize` units along each
// from its centre. The shader smooths its edge over one screen pixel, or over `softness` units.
struct Shape {
    ShapeKind kind = ShapeKind::Box;
    Vector3 centre;
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};
    Vector2 halfSize{0.5f, 0.5f};
    Color color = Color::White();
    float shade = 0.0f;  // the top edge this much lighter and the bottom edge this much darker
    float cornerRadius = 0.0f;
    float softness = 0.0f;
    float ring = 0.0f;          // above 0: only a band this wide inside the edge
    float radialFill = 1.0f;    // the part shown, clockwise from the top
    float visibleWidth = 1.0f;  // the part shown from the left edge
    float margin = 1.0f;        // room around the shape for its smoothed edge, in its units
};

// A glyph of the font atlas on a quad from `corner` (bottom-left) along `right` and `up`, whose
// lengths are the quad's width and height.
struct GlyphQuad {
    Vector3 corner;
    Vector3 right;
    Vector3 up;
    Vector2 atlasMin;  // atlas coordinates of the bottom-left corner
    Vector2 atlasMax;
    Color color = Color::White();
    float bias = 0.0f;  // above 0 thickens the glyph (outlines, shadows)
};

// A point of a ribbon: lines and trails.
struct StripPoint {
    Vector3 position;
    float halfWidth = 0.05f;
    Color color = Color::White();
};

// The vertices of one draw of the shape shader, kept from frame to frame so that drawing allocates
// only when a frame needs more room than any before it.
class ShapeBatch {
public:
    void Clear() { vertices_.clear(); }
    bool empty() const { return vertices_.empty(); }
    const std::vector<ShapeVertex>& vertices() const { return vertices_; }

    void Add(const Shape& shape);
    void AddGlyph(const GlyphQuad& glyph);
    // A ribbon through the points, widened across the plane that faces `facing`; segments meet in
    // mitred joins. `margin` is the room for the smoothed sides, in world units.
    void AddStrip(std::span<const StripPoint> points, Vector3 facing, float margin);

private:
    struct Corner {
        Vector3 position;
        Vector2 local;
        Vector2 halfSize;
        Color color;
    };
    // Corners in the order bottom-left, bottom-right, top-left, top-right.
    void AddQuad(const Corner (&corners)[4], const ShapeStyle& style);

    std::vector<ShapeVertex> vertices_;
};

}  // namespace engine::window
