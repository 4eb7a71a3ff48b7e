/*
 * Keeps the state behind lines, trails and mesh materials: it guards the index of line points,
 * ages and caps trail points, and copies a shared material before it is changed.
 */
#include "engine/components/renderers.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<std::size_t>(index)] : Vector3{};
}

void TrailRenderer::OnLateFrame() {
    // The field `time` hides the inherited function of that name, hence the qualified call.
    const double now = engine::Component::time().time;
    std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
    if (!emitting) return;
    const Vector3 here = gameObject().position();
    // An object at rest adds no points, while its old ones still expire above.
    if (!points_.empty() && Vector3::Distance(points_.back().position, here) < 0.02f) return;
    if (points_.capacity() < kMaxPoints) points_.reserve(kMaxPoints);
    // Points are added at the back, so the front one is the oldest.
    if (points_.size() == kMaxPoints) points_.erase(points_.begin());
    points_.push_back({here, now});
}

// The copy shares the source's material and so must not count as its owner; its first material()
// call then makes its own.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), sharedMaterial(other.sharedMaterial), ownsMaterial_(false) {}

Material& MeshRenderer::material() {
    if (!ownsMaterial_) {
        sharedMaterial = std::make_shared<Material>(*sharedMaterial);
        ownsMaterial_ = true;
    }
    return *sharedMaterial;
}

}  // namespace engine
