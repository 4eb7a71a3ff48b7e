#pragma once

#include <vector>

#include "engine/components/particle_system.h"
#include "engine/components/renderers.h"
#include "engine/core/component.h"
#include "engine/physics/rigidbody2d.h"

namespace linedefence {

class MGameManager;

// An enemy: every physics step a push along a random axis direction. Standing still (0.05 units
// per second or slower) turns it to its second colour after 1.5 s and, after `timeToDestroy`,
// removes it in a burst: a point for the player, and one line and one time reward.
class EnemyMoviment : public engine::Component {
public:
    static constexpr float kStillSpeed = 0.05f;
    static constexpr float kStillColorAfter = 1.5f;

    engine::Ref<engine::Rigidbody2D> enemyRigibody;
    engine::Ref<engine::SpriteRenderer> enemySprite;
    std::vector<engine::Color> colors;             // 0: moving, 1: after standing still for a while
    engine::Ref<engine::ParticleSystem> particle;  // the burst's template; then this enemy's own clone
    int enemyVelocity = 0;                         // strength of the random push
    float timeToDestroy = 0.0f;                    // standing still for longer removes the enemy

    void OnStart() override;
    void OnStep() override;

    // Goes without a point, a reward or a burst, and takes its burst's clone with it; the caller
    // counts it out of the living enemies.
    void Leave();

private:
    void RandomMoviment();
    void ChangeEnemyColor();
    void DestroyEnemy();
    float StepPeriod() const;

    float time = 0.0f;  // physics time standing still
    engine::Ref<MGameManager> gm;
};

}  // namespace linedefence
