#pragma once

#include <vector>

#include "engine/core/component.h"

namespace sniper {

// The course: a short pool of obstacles laid out in slots `obsjectSize` apart. Each time the bullet
// passes the second-to-last slot, the obstacle that has been longest in the course moves to a new
// slot in front, so the course never ends.
class Pooling : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> obstacles;  // in course order; at least two
    engine::Ref<engine::GameObject> player;                  // the bullet, whose x drives the recycling
    float obsjectSize = 0.0f;                                // the spacing of the slots along x
    float yPos = 0.0f;                                       // the y of every slot
    bool isParallaxing = false;                              // the slots also drift forward on their own

    void OnStart() override;
    void OnFrame() override;
    void OnStep() override;

    int Count() const { return count; }
    engine::Vector2 LimitPos() const { return limitPos; }
    engine::Vector2 LastPos() const { return lastPos; }
    engine::Vector2 FirstPos() const { return firstPos; }

private:
    void MoveSlots(float distance);
    void Parallax();

    int count = 0;
    engine::Vector2 limitPos;  // passing its x moves one obstacle ahead
    engine::Vector2 lastPos;   // the rearmost slot
    engine::Vector2 firstPos;  // the foremost slot
};

}  // namespace sniper
