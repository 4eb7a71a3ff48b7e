#include "linedefence/maker.h"

namespace linedefence {

void Maker::UpdateLine(engine::Vector2 mousePos) {
    if (!points) {
        points.emplace();
        SetPoint(mousePos);
        return;
    }
    if (engine::Vector2::Distance(points->back(), mousePos) > kMinPointDistance) SetPoint(mousePos);
}

// The collider keeps the template's own points until the stroke has two of its own.
void Maker::SetPoint(engine::Vector2 point) {
    points->push_back(point);
    const int count = static_cast<int>(points->size());
    lineRenderer->SetPositionCount(count);
    lineRenderer->SetPosition(count - 1, {point.x, point.y, 0.0f});
    if (count > 1) edgeCol->SetPoints(*points);
}

}  // namespace linedefence
