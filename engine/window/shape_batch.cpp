/*
 * Turns shapes, glyphs and strips into triangles in one vertex list. Every vertex carries its
 * position, a local coordinate, the half size, a colour and a style, so differing kinds can share
 * a batch. Add and AddGlyph make one quad each, AddStrip makes one per segment, and all go through
 * AddQuad.
 */
#include "engine/window/shape_batch.h"

#include <algorithm>
#include <cmath>

namespace engine::window {

namespace {

constexpr float kUnboundedLength = 1e6f;
constexpr float kShortestSegment = 1e-5f;
constexpr float kMitreLimit = 0.3f;  // joins sharper than this are capped rather than spiking

Color Lighter(Color c, float amount) {
    return {c.r + (1.0f - c.r) * amount, c.g + (1.0f - c.g) * amount, c.b + (1.0f - c.b) * amount, c.a};
}

Color Darker(Color c, float amount) {
    return {c.r * (1.0f - amount), c.g * (1.0f - amount), c.b * (1.0f - amount), c.a};
}

Vector3 SideOf(Vector3 direction, Vector3 facing) { return Vector3::Cross(direction, facing).Normalized(); }

}  // namespace

// Corners come in the order bottom left, bottom right, top left, top right. The two triangles
// share the diagonal from 1 to 2 and wind the same way.
void ShapeBatch::AddQuad(const Corner (&corners)[4], const ShapeStyle& style) {
    static constexpr int kTriangles[6] = {0, 1, 2, 2, 1, 3};
    for (int index : kTriangles) {
        const Corner& c = corners[index];
        vertices_.push_back({{c.position.x, c.position.y, c.position.z},
                             {c.local.x, c.local.y},
                             {c.halfSize.x, c.halfSize.y},
                             {c.color.r, c.color.g, c.color.b, c.color.a},
                             style});
    }
}

void ShapeBatch::Add(const Shape& s) {
    if (s.color.a <= 0.0f || s.visibleWidth <= 0.0f || s.radialFill <= 0.0f) return;
    // The quad reaches past the shape's edge to leave room for the margin or the soft edge,
    // whichever is wider.
    const float pad = std::max(s.margin, s.softness);
    const float left = -s.halfSize.x - pad;
    // A partly visible shape is cut, not squeezed, as local coordinates and half size still
    // describe the whole. With a half width of 2 and visibleWidth 0.25, the right edge lies at -1.
    // The cut side gets no padding.
    const float right =
        s.visibleWidth >= 1.0f ? s.halfSize.x + pad : -s.halfSize.x + 2.0f * s.halfSize.x * s.visibleWidth;
    const float bottom = -s.halfSize.y - pad;
    const float top = s.halfSize.y + pad;
    const Color upper = Lighter(s.color, s.shade);
    const Color lower = Darker(s.color, s.shade);
    auto corner = [&](float x, float y, Color color) {
        return Corner{s.centre + s.right * x + s.up * y, {x, y}, s.halfSize, color};
    };
    const Corner corners[4] = {corner(left, bottom, lower), corner(right, bottom, lower),
                               corner(left, top, upper), corner(right, top, upper)};
    // A radius above the smaller half size is lowered to it: 10 on half sizes of 4 and 3 becomes
    // 3.
    const float radius = std::min({s.cornerRadius, s.halfSize.x, s.halfSize.y});
    AddQuad(corners, {static_cast<float>(s.kind), std::max(radius, 0.0f), s.softness, s.ring,
                      std::min(s.radialFill, 1.0f), 0.0f});
}

void ShapeBatch::AddGlyph(const GlyphQuad& g) {
    if (g.color.a <= 0.0f) return;
    const Vector2 half{0.5f, 0.5f};
    // For glyphs the local coordinate holds the position in the atlas instead of an offset from
    // the centre.
    const Corner corners[4] = {
        {g.corner, {g.atlasMin.x, g.atlasMin.y}, half, g.color},
        {g.corner + g.right, {g.atlasMax.x, g.atlasMin.y}, half, g.color},
        {g.corner + g.up, {g.atlasMin.x, g.atlasMax.y}, half, g.color},
        {g.corner + g.right + g.up, {g.atlasMax.x, g.atlasMax.y}, half, g.color},
    };
    AddQuad(corners, {static_cast<float>(ShapeKind::Glyph), 0.0f, 0.0f, 0.0f, 1.0f, g.bias});
}

void ShapeBatch::AddStrip(std::span<const StripPoint> points, Vector3 facing, float margin) {
    // The side vector at each point: the mitre of the two segments that meet there.
    auto sideAt = [&](std::size_t i, float& stretch) {
        const bool first = i == 0;
        const bool last = i + 1 == points.size();
        const Vector3 before =
            first ? Vector3{} : SideOf(points[i].position - points[i - 1].position, facing);
        const Vector3 after = last ? Vector3{} : SideOf(points[i + 1].position - points[i].position, facing);
        if (first || last) {
            stretch = 1.0f;
            return first ? after : before;
        }
        const Vector3 mitre = (before + after).Normalized();
        // Where the strip doubles straight back, the two sides cancel out and leave no mitre, so
        // the next segment's side is used.
        if (mitre.SqrMagnitude() == 0.0f) {
            stretch = 1.0f;
            return after;
        }
        // Lengthens the side so that the strip keeps its width through a bend: 1 on a straight
        // run, about 1.41 at a right angle, and at most 1 / 0.3, about 3.33.
        stretch = 1.0f / std::max(Vector3::Dot(mitre, after), kMitreLimit);
        return mitre;
    };
    // points.size() means that no point has been kept yet. The first kept point only sets the
    // edge, so a strip of one point adds nothing.
    std::size_t previous = points.size();
    Corner edge[2] = {};
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Measured from the last kept point, so a run of nearly equal points adds no sliver quads.
        if (previous < points.size() &&
            Vector3::Distance(points[i].position, points[previous].position) < kShortestSegment) {
            continue;
        }
        float stretch = 1.0f;
        const Vector3 side = sideAt(i, stretch);
        const StripPoint& p = points[i];
        const float reach = (p.halfWidth + margin) * stretch;
        const Vector2 half{kUnboundedLength, p.halfWidth};
        // Only the position is stretched. The local y stays the true distance across the strip, so
        // with a half width of 2 and a margin of 1 it runs from -3 to 3.
        const Corner next[2] = {{p.position - side * reach, {0.0f, -(p.halfWidth + margin)}, half, p.color},
                                {p.position + side * reach, {0.0f, p.halfWidth + margin}, half, p.color}};
        if (previous < points.size()) {
            // Starting from the previous point's edge makes neighbouring quads meet without a gap.
            const Corner corners[4] = {edge[0], next[0], edge[1], next[1]};
            AddQuad(corners, ShapeStyle{});
        }
        edge[0] = next[0];
        edge[1] = next[1];
        previous = i;
    }
}

}  // namespace engine::window
