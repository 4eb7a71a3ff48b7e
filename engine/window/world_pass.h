#pragma once

#include <vector>

#include "engine/window/camera_view.h"
#include "engine/window/font_atlas.h"
#include "engine/window/shape_batch.h"
#include "engine/window/text_layout.h"

namespace engine {
class Component;
class LineRenderer;
class ParticleSystem;
class Scene;
class TrailRenderer;
class WorldText;
}  // namespace engine

namespace engine::window {

// Turns the flat things of the world into shapes: sprites, lines, trails and particles into one
// batch, world texts into another that is drawn over everything else of the world. Each batch
// keeps the sorting order, then the order in which the objects were created.
class WorldPass {
public:
    void Build(const Scene& scene, const CameraView& view, const FontAtlas& atlas, ShapeBatch& shapes,
               ShapeBatch& texts);

private:
    enum class Kind { Sprite, Line, Trail, Particles, Text };
    struct Item {
        int order;
        Kind kind;
        const Component* component;
    };
    void Collect(const Scene& scene);
    void Add(const Item& item, const CameraView& view, const FontAtlas& atlas, ShapeBatch& shapes,
             ShapeBatch& texts);
    void AddLine(const LineRenderer& line, const CameraView& view, ShapeBatch& shapes);
    void AddTrail(const TrailRenderer& trail, const CameraView& view, ShapeBatch& shapes);
    void AddParticles(const ParticleSystem& system, const CameraView& view, ShapeBatch& shapes);
    void AddWorldText(const WorldText& text, const CameraView& view, const FontAtlas& atlas,
                      ShapeBatch& texts);

    std::vector<Item> items_;
    std::vector<StripPoint> strip_;
    std::vector<TextLine> lines_;
};

}  // namespace engine::window
