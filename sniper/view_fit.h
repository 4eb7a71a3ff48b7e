#pragma once

#include "engine/components/camera.h"
#include "engine/core/component.h"
#include "sniper/cam.h"

namespace sniper {

// Fits the orthographic view to the screen's shape: at least `minWidth` by `minHeight` world units
// are shown, and the follower's x offset puts the bullet so that `aheadShare` of the view's width,
// but at most `maxAhead` units, lies in front of it. Portrait screens see the whole course height
// with a narrower but still sufficient stretch ahead; wide screens see farther ahead.
class ViewFit : public engine::Component {
public:
    engine::Ref<engine::Camera> view;
    engine::Ref<cam> follow;
    float minWidth = 17.0f;
    float minHeight = 15.0f;
    float aheadShare = 0.75f;
    float maxAhead = 22.0f;

    void OnStart() override;
    void OnFrame() override;

    // The world units shown ahead of the bullet with the current fit.
    float Ahead() const;

private:
    void Fit();
};

}  // namespace sniper
