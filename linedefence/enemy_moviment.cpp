#include "linedefence/enemy_moviment.h"

#include <array>

#include "common/number_text.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "linedefence/creator.h"
#include "linedefence/m_game_manager.h"
#include "linedefence/time_limited.h"

namespace linedefence {

namespace {
// By the draw from [1, 5): down, up, right, left.
constexpr std::array<engine::Vector2, 4> kPushDirections = {{{0, -1}, {0, 1}, {1, 0}, {-1, 0}}};
}  // namespace

// The burst waits, paused, at the origin until the enemy is removed.
void EnemyMoviment::OnStart() {
    enemySprite->color = colors[0];
    gm = scene().FindObjectOfType<MGameManager>();
    engine::GameObject& burst =
        scene().Instantiate(particle->gameObject(), {0.0f, 0.0f, 0.0f}, engine::Quaternion::Identity());
    particle = burst.GetComponent<engine::ParticleSystem>();
    particle->Pause();
}

void EnemyMoviment::OnStep() {
    RandomMoviment();
    ChangeEnemyColor();
    DestroyEnemy();
}

// A continuous force, not an impulse.
void EnemyMoviment::RandomMoviment() {
    const int draw = random().Range(1, 5);
    const engine::Vector2 direction = kPushDirections[static_cast<std::size_t>(draw - 1)];
    enemyRigibody->AddForce(direction * static_cast<float>(enemyVelocity), engine::ForceMode2D::Force);
}

// A single faster step starts the count again.
void EnemyMoviment::ChangeEnemyColor() {
    const float s = enemyRigibody->velocity().Magnitude();
    if (s <= kStillSpeed) {
        time += StepPeriod();
        if (time > kStillColorAfter) enemySprite->color = colors[1];
    } else {
        time = 0.0f;
        enemySprite->color = colors[0];
    }
}

// The burst stays in the scene after its enemy is gone.
void EnemyMoviment::DestroyEnemy() {
    if (time <= timeToDestroy) return;
    gm->Score();
    particle->gameObject().SetPosition(gameObject().position());
    particle->Play();
    Creator::isAddingLine = true;
    TimeLimited::addTime = true;
    gm->enemyCount -= 1;
    log().Info(common::ToText(gm->enemyCount));
    scene().Destroy(gameObject());
}

// Before its first step the enemy still refers to the burst's template, which stays.
void EnemyMoviment::Leave() {
    if (particle && !particle->gameObject().IsTemplate()) scene().Destroy(particle->gameObject());
    scene().Destroy(gameObject());
}

float EnemyMoviment::StepPeriod() const { return engine::Component::time().deltaTime; }

}  // namespace linedefence
