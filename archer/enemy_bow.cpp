/*
 * Runs the enemy's bow each frame: it counts time towards the next shot, turns the bow to the
 * target's side, moves it to the arm and steers the latest arrow. A shot passes its values along
 * through fields: the new arrow supplies the gravity, the distances and gravity give the speed,
 * and the speed gives the components set on the body. The steps in Launch therefore depend on
 * their order.
 */
#include "archer/enemy_bow.h"

#include <cmath>

#include "archer/arrow_flight.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/colliders2d.h"
#include "engine/physics/physics2d.h"

namespace archer {

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kArrowLifetime = 2.0f;
constexpr float kArmingDistance = 5.0f;

}  // namespace

void EnemyBow::OnFrame() {
    // Comes before the bow is turned and moved, so an arrow shot now starts from the pose the bow
    // had before this frame's update.
    Decide_When_Shoot();
    EnemyBowRotation();
    BowPosition();
    SteerNewestArrow();
}

// Out of range the timer neither grows nor resets.
void EnemyBow::Decide_When_Shoot() {
    const float distance = engine::Vector2::Distance(gameObject().position().XY(), target->position().XY());
    if (distance >= maxDistance2Shoot) return;
    time += FrameTime();
    // The time past the interval is dropped, not carried over: with an interval of 1 and frames of
    // 0.3, shots come every 1.2.
    if (time > time2Anothershoot) {
        time = 0.0f;
        Launch();
    }
}

void EnemyBow::EnemyBowRotation() {
    // With an angle of 45 the bow is turned to -135 for a target on the right and to -225
    // otherwise, a quarter turn apart.
    const float tilt = TargetIsToTheRight() ? angle - 180.0f : angle - 270.0f;
    gameObject().SetLocalEulerAngles({0.0f, 0.0f, tilt});
}

void EnemyBow::BowPosition() { gameObject().SetPosition(arm->position()); }

void EnemyBow::SteerNewestArrow() {
    if (!arrow) return;
    SetPlayerArrowColliderActive();
    ArrowRotation(*arrow);
}

void EnemyBow::Launch() {
    InstantiateArrow();
    FindxDistanceAndyDistance();
    CalculateInitialVelocity();
    FindxVandyV();
    LauchProjectile();
    DestroyArrow();
}

void EnemyBow::InstantiateArrow() {
    engine::GameObject& launched =
        scene().Instantiate(*arrowPrefab, gameObject().position(), gameObject().rotation());
    arrow = launched;
    rg2d = launched.GetComponent<engine::Rigidbody2D>();
    // Off until the arrow is clear of the archer, so that it cannot strike its own shooter on
    // leaving the bow.
    launched.GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
    // Taken as a positive size, as the speed formula expects, and scaled by this arrow's own
    // gravity scale.
    gravity = std::abs(scene().System<engine::Physics2D>().Gravity().y * rg2d->gravityScale());
    angleRadians = angle * kRadiansPerDegree;
    arrows.emplace_back(launched);
    count += 1;
}

void EnemyBow::FindxDistanceAndyDistance() {
    // The horizontal distance loses its sign here and FindxVandyV puts the side back. The height
    // keeps its sign: negative means the target is lower.
    xDistance = std::abs(origin->position().x - target->position().x);
    yDistance = target->position().y - origin->position().y;
}

// v^2 = g x^2 / (2 cos^2(a) (x tan(a) - y)): not a number when the target lies above the line of the
// launch angle, infinite when it lies exactly on it.
void EnemyBow::CalculateInitialVelocity() {
    const float x = xDistance;
    const float y = yDistance;
    const float g = gravity;
    const float a = angleRadians;
    // For x = 10, y = 0, g = 10 and 45 degrees this is the root of 1000 / 10, a speed of 10.
    velocity = std::sqrt(x * x * g / (x * std::sin(2.0f * a) - std::cos(a) * (std::cos(a) * (2.0f * y))));
}

void EnemyBow::FindxVandyV() {
    xV = velocity * std::cos(angleRadians);
    yV = velocity * std::sin(angleRadians);
    // The speed was solved as if the target lay to the right, so a target on the left needs the
    // horizontal part flipped.
    if (origin->position().x > target->position().x) xV = -xV;
}

// A shot that no finite speed makes (not a number, or infinite) gets no velocity: the arrow drops
// from the bow.
void EnemyBow::LauchProjectile() {
    if (std::isfinite(xV) && std::isfinite(yV)) rg2d->SetVelocity({xV, yV});
}

void EnemyBow::DestroyArrow() {
    // Entries are never removed from the list, so count - 1 stays the index of the arrow just
    // appended.
    if (engine::GameObject* launched = arrows[static_cast<std::size_t>(count - 1)].Get()) {
        scene().Destroy(*launched, kArrowLifetime);
    }
}

void EnemyBow::SetPlayerArrowColliderActive() {
    // Measured from the archer, not the bow. Once on, the collider is not switched off again, even
    // if the archer comes closer.
    if (FartherThan(arrow->position(), origin->position(), kArmingDistance)) {
        arrow->GetComponent<engine::BoxCollider2D>()->SetEnabled(true);
    }
}

void EnemyBow::ArrowRotation(engine::GameObject& flying) {
    const engine::Vector2 flight = flying.GetComponent<engine::Rigidbody2D>()->velocity();
    flying.SetLocalEulerAngles({0.0f, 0.0f, FlightAngle(flight)});
}

// The field `time` hides the component's clock.
float EnemyBow::FrameTime() const { return engine::Component::time().deltaTime; }

bool EnemyBow::TargetIsToTheRight() const { return origin->position().x < target->position().x; }

}  // namespace archer
