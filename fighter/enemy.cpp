#include "fighter/enemy.h"

#include "engine/components/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "fighter/fighter.h"

namespace fighter {

namespace {
constexpr int kTrailDraws = 5;  // one draw in this many keeps the second trail
constexpr float kOtherTrailAlpha = 0.2f;
constexpr float kSpeedScale = 10.0f;
constexpr int kFadeSteps = 15;
constexpr float kFadeStepAlpha = 0.1f;
constexpr float kFadeStepSeconds = 0.05f;
}  // namespace

void Enemy::OnStart() {
    rg2d = GetComponent<engine::Rigidbody2D>();
    mySprite = GetComponent<engine::SpriteRenderer>();
    coll = GetComponent<engine::CircleCollider2D>();
    KeepOtherTrailOrNot();
}

// The trail keeps the colour of this moment when the background changes later.
void Enemy::KeepOtherTrailOrNot() {
    if (random().Range(0, kTrailDraws) < kTrailDraws - 1) {
        otherTrail->SetEnabled(false);
    } else {
        otherTrail->startColor = engine::Camera::Main(scene())->backgroundColor.WithAlpha(kOtherTrailAlpha);
    }
}

void Enemy::OnFrame() { AttackPlayer(); }

// The velocity is set anew every frame, so a push from a contact lasts one frame at most, and the
// speed follows the frame time.
void Enemy::AttackPlayer() {
    direction = fighter->gameObject().position() - gameObject().position();
    target = direction;
    const common::Vector3 heading = target.Normalized();
    rg2d->SetVelocity(heading.XY() * velocity * time().deltaTime * kSpeedScale);
}

void Enemy::OnCollisionBegin2D(const engine::Collision2D&) { StartRoutine(Die()); }

engine::Routine Enemy::Die() {
    // The collider leaves once this step's contacts have all been heard: an enemy that meets a hand
    // and the fighter's body in the same step both scores and ends the match.
    co_await engine::NextPhysicsStep();
    velocity = 0.0f;
    otherTrail->SetEnabled(false);
    trail->SetEnabled(false);
    coll->SetEnabled(false);
    float alpha = 1.0f;
    for (int step = 0; step < kFadeSteps; ++step) {
        mySprite->color = engine::Color{0.0f, 0.0f, 0.0f, alpha};
        alpha -= kFadeStepAlpha;
        co_await engine::WaitSeconds(kFadeStepSeconds);
    }
    scene().Destroy(gameObject());
}

}  // namespace fighter
