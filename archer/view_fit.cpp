#include "archer/view_fit.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/input.h"

namespace archer {

// The camera starts where it will settle; on a phone CamFollow adds its extra offset as it starts.
void ViewFit::OnStart() {
    Fit();
    const float mobileExtra = input().MobilePlatform() ? CamFollow::kMobileExtraYoff : 0.0f;
    const engine::Vector3 archer = follow->player->position();
    const float z = gameObject().position().z;
    gameObject().SetPosition({archer.x + follow->xoff, archer.y - follow->yoff - mobileExtra, z});
}

void ViewFit::OnFrame() { Fit(); }

void ViewFit::Fit() {
    const float aspect = view->Aspect();
    if (aspect <= 0.0f) return;
    view->orthographicSize = std::max(minHalfHeight, minHalfWidth / aspect);
    follow->xoff = leadShare * view->orthographicSize * aspect;
    const float lift = liftShare * (view->orthographicSize - minHalfHeight);
    follow->yoff -= lift - lift_;
    follow->yoffHigh -= lift - lift_;
    lift_ = lift;
}

}  // namespace archer
