#pragma once

#include <vector>

#include "archer/cam_follow.h"
#include "archer/enemy_bow.h"
#include "engine/components/camera.h"
#include "engine/core/component.h"

namespace archer {

// Fits the camera's view to the screen's shape, which a phone may turn at any time. The view keeps
// at least `minHalfHeight` world units above and below its centre and `minHalfWidth` to each side,
// so a portrait screen still sees along the path; the camera's lead ahead of the archer is a share
// of the view's half width, so the archer stays on the screen; and the camera rises by a share of
// the height a tall view gains, so the ground stays low on the screen and the arrows' arcs have
// the sky above it.
//
// An enemy whose bow can reach the archer is kept in the frame with it: from `warningDistance`
// beyond the bow's range the view widens with each step the archer takes towards it, so that at
// the range both stand inside it with `framePadding` to spare; it eases back once the enemy is down
// or left behind. A narrow portrait screen thereby never takes an arrow from off the screen, and a
// level opens as framed without its enemies when they stand beyond the band.
class ViewFit : public engine::Component {
public:
    engine::Ref<engine::Camera> view;
    engine::Ref<CamFollow> follow;
    std::vector<engine::Ref<EnemyBow>> enemies;
    float minHalfHeight = 12.0f;
    float minHalfWidth = 12.0f;
    float leadShare = 0.375f;
    float liftShare = 0.6f;
    float warningDistance = 3.0f;  // world units, more than zero
    float framePadding = 3.0f;     // world units
    float zoomRate = 3.0f;         // share of the way back to a smaller view per second

    // Placed before the camera's CamFollow, so that the camera starts from the fitted view.
    void OnStart() override;
    void OnFrame() override;

private:
    struct Span {
        float left;
        float right;
        bool enemies;  // some enemy reaches into it
    };

    void Fit(float ease);
    // What the view must hold across: the archer, and the enemies that can shoot it or soon will.
    Span MustShow();

    float lift_ = 0.0f;          // what the camera's offsets are raised by now
    std::vector<bool> engaged_;  // by enemy: the archer has come into its range and not left its band
};

}  // namespace archer
