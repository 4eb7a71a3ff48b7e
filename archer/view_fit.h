#pragma once

#include "archer/cam_follow.h"
#include "engine/components/camera.h"
#include "engine/core/component.h"

namespace archer {

// Fits the camera's view to the screen's shape, which a phone may turn at any time. The view keeps
// at least `minHalfHeight` world units above and below its centre and `minHalfWidth` to each side,
// so a portrait screen still sees along the path; the camera's lead ahead of the archer is a share
// of the view's half width, so the archer stays on the screen; and the camera rises by a share of
// the height a tall view gains, so the ground stays low on the screen and the arrows' arcs have
// the sky above it.
class ViewFit : public engine::Component {
public:
    engine::Ref<engine::Camera> view;
    engine::Ref<CamFollow> follow;
    float minHalfHeight = 12.0f;
    float minHalfWidth = 12.0f;
    float leadShare = 0.375f;
    float liftShare = 0.6f;

    // Placed before the camera's CamFollow, so that the camera starts from the fitted view.
    void OnStart() override;
    void OnFrame() override;

private:
    void Fit();

    float lift_ = 0.0f;  // what the camera's offsets are raised by now
};

}  // namespace archer
