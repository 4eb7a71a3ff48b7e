#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/physics/rigidbody2d.h"

namespace archer {

// The enemy archer's bow: while the player is in range it shoots at a fixed interval, each arrow
// with the launch speed whose parabola at the fixed angle passes through the player.
class EnemyBow : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> origin;
    engine::Ref<engine::GameObject> arrowPrefab;
    engine::Ref<engine::GameObject> arm;
    float angle = 45.0f;
    float maxDistance2Shoot = 0.0f;
    float time2Anothershoot = 0.0f;
    engine::Ref<engine::GameObject> arrow;
    float xDistance = 0.0f;
    float yDistance = 0.0f;
    float gravity = 0.0f;
    float angleRadians = 0.0f;
    float velocity = 0.0f;
    float xV = 0.0f;
    float yV = 0.0f;
    float time = 0.0f;
    engine::Ref<engine::Rigidbody2D> rg2d;
    std::vector<engine::Ref<engine::GameObject>> arrows;
    int count = 0;

    void OnFrame() override;

private:
    void Decide_When_Shoot();
    void EnemyBowRotation();
    void BowPosition();
    void SteerNewestArrow();

    void Launch();
    void InstantiateArrow();
    void FindxDistanceAndyDistance();
    void CalculateInitialVelocity();
    void FindxVandyV();
    void LauchProjectile();
    void DestroyArrow();

    void SetPlayerArrowColliderActive();
    void ArrowRotation(engine::GameObject& flying);
    bool TargetIsToTheRight() const;
    float FrameTime() const;
};

}  // namespace archer
