#pragma once

#include <optional>
#include <vector>

#include "engine/components/renderers.h"
#include "engine/core/component.h"
#include "engine/physics/colliders2d.h"

namespace linedefence {

// One drawn line: it collects the pointer's positions as points, at least 0.1 world units apart,
// and gives them to its line renderer and its edge collider, so that the stroke that shows is the
// stroke that blocks.
class Maker : public engine::Component {
public:
    static constexpr float kMinPointDistance = 0.1f;

    engine::Ref<engine::LineRenderer> lineRenderer;  // draws the stroke, in world coordinates
    engine::Ref<engine::EdgeCollider2D> edgeCol;     // the stroke's collider, through the same points

    void UpdateLine(engine::Vector2 mousePos);

private:
    void SetPoint(engine::Vector2 point);

    std::optional<std::vector<engine::Vector2>> points;  // created with the first point
};

}  // namespace linedefence
