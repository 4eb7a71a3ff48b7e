#pragma once

#include "engine/components/renderers.h"
#include "engine/core/component.h"

namespace archer {

class HealthSystem;

// An arm sprite that hangs loose once its archer is dead; hidden until then.
class RagdollArmsLogic : public engine::Component {
public:
    engine::Ref<HealthSystem> health;
    engine::Ref<engine::SpriteRenderer> armSprite;

    void OnCreate() override;
    void OnFrame() override;

private:
    void MakeArmAppear();
};

// Takes the bow arm off the enemy archer once it is dead.
class EnemyController : public engine::Component {
public:
    engine::Ref<engine::GameObject> bowArm;
    engine::Ref<HealthSystem> health;

    void OnCreate() override;
    void OnFrame() override;

private:
    void SetOffBowArm();
};

}  // namespace archer
