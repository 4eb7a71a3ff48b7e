#pragma once

#include "engine/core/component.h"

namespace platform::runner_template {

// A coin on the road, tagged "Gold", with a trigger the player runs through. It stands on its edge
// and spins about the vertical to catch the eye.
class Gold : public engine::Component {
public:
    static constexpr const char* kTag = "Gold";

    float spinSpeed = 180.0f;  // degrees per second

    void OnFrame() override;

private:
    float angle_ = 0.0f;
};

}  // namespace platform::runner_template
