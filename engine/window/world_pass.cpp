/*
 * Gathers a scene's sprites, lines, trails, particle systems and world texts into one sorted list,
 * then turns each entry into shapes or glyphs seen from the given camera. Shapes write no depth,
 * so their order in a batch decides what covers what, and the sort must come before anything is
 * added. The item, strip and text line lists are members refilled as the work goes on, which keeps
 * their storage from frame to frame. Items hold plain pointers to components and are gathered anew
 * in every build.
 */
#include "engine/window/world_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/components/particle_system.h"
#include "engine/components/renderers.h"
#include "engine/core/engine.h"

namespace engine::window {

namespace {

// In screen pixels: times the view's pixel size at a point, it gives a margin that stays equally
// wide on screen however near or far the shape is.
constexpr float kEdgePixels = 1.5f;
constexpr float kRoundedCornerShare = 0.2f;  // of the shorter side
constexpr float kTextOutlineEm = 0.06f;

Color Mix(Color a, Color b, float t) { return a + (b - a) * t; }

Shape SpriteShape(const SpriteRenderer& sprite, const CameraView& view) {
    const GameObject& object = sprite.gameObject();
    const Vector3 scale = object.lossyScale();
    const Quaternion rotation = object.rotation();
    Shape shape;
    shape.centre = object.position();
    // A negative scale mirrors the shape.
    shape.right = rotation * Vector3{scale.x < 0.0f ? -1.0f : 1.0f, 0, 0};
    shape.up = rotation * Vector3{0, scale.y < 0.0f ? -1.0f : 1.0f, 0};
    // The size drops the sign of the scale, which the axes above carry: a size of 2 at scale -3
    // gives a half size of 3 along a reversed axis.
    shape.halfSize = {std::fabs(sprite.size.x * scale.x) * 0.5f, std::fabs(sprite.size.y * scale.y) * 0.5f};
    shape.color = sprite.color;
    shape.margin = view.PixelSizeAt(shape.centre) * kEdgePixels;
    const float shorter = 2.0f * std::min(shape.halfSize.x, shape.halfSize.y);
    // The rectangle, rounded rectangle and capsule keep the default kind and differ in corner
    // radius alone. A 4 by 2 sprite gets 0.4 when rounded and 1 as a capsule, half its shorter
    // side, which makes its ends half circles.
    switch (sprite.shape) {
        case Shape2D::Rectangle:
            break;
        case Shape2D::RoundedRectangle:
            shape.cornerRadius = shorter * kRoundedCornerShare;
            break;
        case Shape2D::Circle:
            shape.kind = ShapeKind::Ellipse;
            break;
        case Shape2D::Triangle:
            shape.kind = ShapeKind::Triangle;
            break;
        case Shape2D::Capsule:
            shape.cornerRadius = shorter * 0.5f;
            break;
    }
    return shape;
}

}  // namespace

void WorldPass::Collect(const Scene& scene) {
    items_.clear();
    for (const SpriteRenderer* sprite : scene.Enabled<SpriteRenderer>())
        items_.push_back({sprite->sortingOrder, Kind::Sprite, sprite});
    for (const LineRenderer* line : scene.Enabled<LineRenderer>())
        items_.push_back({line->sortingOrder, Kind::Line, line});
    // Trails and particle systems are sorted as order 0: over sprites of negative order, under
    // those of positive order.
    for (const TrailRenderer* trail : scene.Enabled<TrailRenderer>())
        items_.push_back({0, Kind::Trail, trail});
    for (const ParticleSystem* system : scene.Enabled<ParticleSystem>())
        items_.push_back({0, Kind::Particles, system});
    for (const WorldText* text : scene.Enabled<WorldText>())
        items_.push_back({text->sortingOrder, Kind::Text, text});
    // By order, then as the objects were made; an object's own parts in the order of their kinds.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        const GameObject& objectA = a.component->gameObject();
        const GameObject& objectB = b.component->gameObject();
        if (&objectA != &objectB) return Scene::CreatedBefore(objectA, objectB);
        // Two parts of one kind on the same object compare equal, and the stable sort leaves them
        // as the scene listed them.
        return a.kind < b.kind;
    });
}

// Adds to both batches without emptying them, so clearing them between frames is up to the caller.
void WorldPass::Build(const Scene& scene, const CameraView& view, const FontAtlas& atlas, ShapeBatch& shapes,
                      ShapeBatch& texts) {
    Collect(scene);
    for (const Item& item : items_) Add(item, view, atlas, shapes, texts);
}

void WorldPass::Add(const Item& item, const CameraView& view, const FontAtlas& atlas, ShapeBatch& shapes,
                    ShapeBatch& texts) {
    // The casts rely on the kind that Collect stored beside each pointer; a new kind needs an
    // entry there and a case here.
    switch (item.kind) {
        case Kind::Sprite:
            shapes.Add(SpriteShape(static_cast<const SpriteRenderer&>(*item.component), view));
            break;
        case Kind::Line:
            AddLine(static_cast<const LineRenderer&>(*item.component), view, shapes);
            break;
        case Kind::Trail:
            AddTrail(static_cast<const TrailRenderer&>(*item.component), view, shapes);
            break;
        case Kind::Particles:
            AddParticles(static_cast<const ParticleSystem&>(*item.component), view, shapes);
            break;
        case Kind::Text:
            AddWorldText(static_cast<const WorldText&>(*item.component), view, atlas, texts);
            break;
    }
}

void WorldPass::AddLine(const LineRenderer& line, const CameraView& view, ShapeBatch& shapes) {
    // A single point would also make `last` 0 and the division below 0 / 0.
    if (line.positions.size() < 2) return;
    strip_.clear();
    const float last = static_cast<float>(line.positions.size() - 1);
    for (std::size_t i = 0; i < line.positions.size(); ++i) {
        // The share goes by index, not by length: the third of five points gets 2 / 4 = 0.5
        // wherever it lies.
        const float t = static_cast<float>(i) / last;
        const float width = line.startWidth + (line.endWidth - line.startWidth) * t;
        strip_.push_back({line.positions[i], width * 0.5f, Mix(line.startColor, line.endColor, t)});
    }
    shapes.AddStrip(strip_, view.forward, view.PixelSizeAt(line.positions[0]) * kEdgePixels);
}

// The newest point has the start width and colour, a point as old as the trail's time the end ones.
void WorldPass::AddTrail(const TrailRenderer& trail, const CameraView& view, ShapeBatch& shapes) {
    // A time of 0 or less would spoil the division by it below.
    if (trail.points().size() < 2 || trail.time <= 0.0f) return;
    const double now = trail.engine().time().time;  // the trail's own `time` is its length
    strip_.clear();
    for (const TrailRenderer::Point& point : trail.points()) {
        // With a time of 2, a point born 0.5 ago has age 0.25. The clamp holds points that have
        // outlived the time at the end width and colour.
        const float age = std::clamp(static_cast<float>(now - point.born) / trail.time, 0.0f, 1.0f);
        const float width = trail.startWidth + (trail.endWidth - trail.startWidth) * age;
        strip_.push_back({point.position, width * 0.5f, Mix(trail.startColor, trail.endColor, age)});
    }
    shapes.AddStrip(strip_, view.forward, view.PixelSizeAt(trail.points().back().position) * kEdgePixels);
}

// Round dots facing the camera, shrinking to half their size and fading out over their lifetime.
void WorldPass::AddParticles(const ParticleSystem& system, const CameraView& view, ShapeBatch& shapes) {
    // The floor keeps the division below defined for a lifetime of 0.
    const float lifetime = std::max(system.lifetime, 1e-3f);
    for (const ParticleSystem::Particle& particle : system.particles()) {
        const float age = std::clamp(particle.age / lifetime, 0.0f, 1.0f);
        // At half its lifetime a dot of start size 0.4 has radius 0.2 * 0.75 = 0.15 and half its
        // starting alpha.
        const float radius = system.startSize * 0.5f * (1.0f - 0.5f * age);
        Shape dot;
        dot.kind = ShapeKind::Ellipse;
        dot.centre = particle.position;
        dot.right = view.right;
        dot.up = view.up;
        dot.halfSize = {radius, radius};
        dot.color = system.startColor.WithAlpha(system.startColor.a * (1.0f - age));
        dot.margin = view.PixelSizeAt(dot.centre) * kEdgePixels;
        shapes.Add(dot);
    }
}

// Centred on its object and facing the camera, with a dark outline to read on any background.
void WorldPass::AddWorldText(const WorldText& text, const CameraView& view, const FontAtlas& atlas,
                             ShapeBatch& texts) {
    // Width and height stay 0, so the box shrinks to a point and the centred text spreads evenly
    // around the object's position.
    TextBlock block;
    block.text = text.text;
    block.style = text.bold ? FontStyle::Bold : FontStyle::Regular;
    block.size = text.height;
    block.corner = text.gameObject().position();
    block.right = view.right;
    block.up = view.up;
    block.wrap = false;
    // The thickened dark copy goes in first so that the coloured glyphs land on top of it. Its
    // alpha follows the text's, so both fade together: 0.5 gives an outline of 0.3.
    block.color = Color{0.0f, 0.0f, 0.0f, 0.6f * text.color.a};
    block.bias = kTextOutlineEm / FontAtlas::kEmPerUnit;
    AddText(texts, atlas, block, lines_);
    block.color = text.color;
    block.bias = 0.0f;
    AddText(texts, atlas, block, lines_);
}

}  // namespace engine::window
