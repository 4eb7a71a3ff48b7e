#pragma once

#include <vector>

#include "common/vector3.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace swordarena {

// What the arena's player sees of the fight, frame by frame: the enemies of the crowd standing on
// the floor, where they are drawn, and how hurt each looks by its tint.
class CrowdSight {
public:
    // An enemy on the floor has its middle half a unit up; one higher than this is flying.
    static constexpr float kFlyingHeight = 0.75f;

    // An enemy standing on the floor, in this frame.
    struct Standing {
        engine::GameObject* enemy = nullptr;
        common::Vector3 at;
        float hurt = 0.0f;  // the share of its health that its tint shows lost: 0 for one not hit yet
    };

    void Look(const engine::Scene& scene);

    // The enemies on the floor, as the last look found them, in the crowd's order.
    const std::vector<Standing>& OnTheFloor() const { return onTheFloor_; }

private:
    std::vector<Standing> onTheFloor_;
};

}  // namespace swordarena
