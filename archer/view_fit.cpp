#include "archer/view_fit.h"

#include <algorithm>

#include "common/math.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"

namespace archer {

// The camera starts where it will settle; on a phone CamFollow adds its extra offset as it starts.
void ViewFit::OnStart() {
    Fit(1.0f);
    const float mobileExtra = input().MobilePlatform() ? CamFollow::kMobileExtraYoff : 0.0f;
    const engine::Vector3 archer = follow->player->position();
    const float z = gameObject().position().z;
    gameObject().SetPosition({archer.x + follow->xoff, archer.y - follow->yoff - mobileExtra, z});
}

void ViewFit::OnFrame() { Fit(common::Clamp01(zoomRate * time().deltaTime)); }

// `ease` is the share of the way back to a smaller view taken now: 1 snaps to it. A larger view is
// taken at once: it grows only as the archer walks into an enemy's warning band, so it grows smoothly.
void ViewFit::Fit(float ease) {
    const float aspect = view->Aspect();
    if (aspect <= 0.0f) return;
    const float archerX = follow->player->position().x;
    const Span span = MustShow();
    const float leastHalfHeight = std::max(minHalfHeight, minHalfWidth / aspect);
    const float wanted = std::max(leastHalfHeight, (span.right - span.left) / 2.0f / aspect);
    const float now = view->orthographicSize;
    const float fitted = wanted >= now ? wanted : std::max(wanted, now + (wanted - now) * ease);
    // The camera trails its aim: an enemy in the span is held around where the camera is now too.
    const float cameraX = gameObject().position().x;
    const float aroundCamera = std::max(span.right - cameraX, cameraX - span.left) / aspect;
    view->orthographicSize = span.enemies ? std::max(fitted, aroundCamera) : fitted;

    // The lead ahead of the archer, moved no further than it must be to hold the span.
    const float halfWidth = view->orthographicSize * aspect;
    const float ahead = archerX + leadShare * halfWidth;
    const float lowest = span.right - halfWidth;
    const float highest = span.left + halfWidth;
    const float centre = lowest <= highest ? std::clamp(ahead, lowest, highest) : (lowest + highest) / 2.0f;
    follow->xoff = centre - archerX;

    const float lift = liftShare * (view->orthographicSize - minHalfHeight);
    follow->yoff -= lift - lift_;
    follow->yoffHigh -= lift - lift_;
    lift_ = lift;
}

// An enemy in the band reaches into the span by how far the archer has come into the band: not at
// its outer edge, the whole way at the bow's range. Once the archer has been in range, the whole
// way until it leaves the band: a step back from an arrow in flight keeps the shooter in view.
ViewFit::Span ViewFit::MustShow() {
    const engine::Vector3 archer = follow->player->position();
    Span span{archer.x - framePadding, archer.x + framePadding, false};
    engaged_.resize(enemies.size(), false);
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const EnemyBow* bow = enemies[i].Get();
        if (!bow || !bow->IsActiveAndEnabled()) {
            engaged_[i] = false;
            continue;
        }
        const engine::Vector3 at = bow->gameObject().position();
        const float reach = (at - archer).XY().Magnitude();
        const float band =
            common::Clamp01((bow->maxDistance2Shoot + warningDistance - reach) / warningDistance);
        if (reach < bow->maxDistance2Shoot) engaged_[i] = true;
        if (band <= 0.0f) engaged_[i] = false;
        const float into = engaged_[i] ? 1.0f : band;
        if (into <= 0.0f) continue;
        span.left = std::min(span.left, archer.x + (at.x - framePadding - archer.x) * into);
        span.right = std::max(span.right, archer.x + (at.x + framePadding - archer.x) * into);
        span.enemies = true;
    }
    return span;
}

}  // namespace archer
