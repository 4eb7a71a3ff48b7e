#include "archer/bow_player.h"

#include <cmath>

#include "archer/arrow_flight.h"
#include "engine/components/camera.h"
#include "engine/components/ui.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders2d.h"
#include "engine/physics/rigidbody2d.h"

namespace archer {

namespace {

constexpr float kLaunchReduction = 1.2f;
constexpr float kArrowLifetime = 5.0f;
constexpr float kArmingDistance = 5.0f;
// The 2D camera sits 10 units in front of the play plane (z = 0).
constexpr float kPlayPlaneDepth = 10.0f;
// The stick pulls the bow once pushed past this, and looses the arrow when back within it.
constexpr float kStickPullStart = 0.3f;
// A stick let go springs back to its middle over a few frames: a pull this much shallower than the
// last is that spring, not an aim, and leaves the aim as it was.
constexpr float kStickSpringBack = 0.85f;

}  // namespace

void BowPlayer::OnStart() {
    line->SetEnabled(false);
    if (!scene().FindObjectOfType<engine::EventSystem>()) {
        log().Error("You need include a EventSystem in the scene to this scripts works");
    }
}

void BowPlayer::OnFrame() {
    PlaceBowOnPlayer();
    StartDragOnPress();
    LooseArrowOnRelease();
    PullWithTheStick();
    FollowDrag();
    SteerNewestArrow();
}

void BowPlayer::PlaceBowOnPlayer() { bow->SetPosition(player->position()); }

void BowPlayer::StartDragOnPress() {
    if (!input().PointerWentDown() || numberOfArrows < 1 || PressIsOverInterface() || PadPress()) return;
    initialMousePos = PointerWorldPosition();
    isTouching = true;
}

// The launch uses the drag as the previous frame's BowRotation left it: the pointer is not read here.
void BowPlayer::LooseArrowOnRelease() {
    if (!input().PointerWentUp() || numberOfArrows < 1 || !isTouching || stickPulling) return;
    Loose();
}

// The drag runs from the archer to where the stick pulls, scaled so that a full pull gives the
// fastest arrow; the aim is set here, not in FollowDrag, which reads the pointer.
void BowPlayer::PullWithTheStick() {
    const engine::Vector2 pull = input().StickPosition(engine::Stick::Right);
    const float depth = pull.Magnitude();
    if (!stickPulling) {
        if (depth < kStickPullStart || numberOfArrows < 1 || isTouching) return;
        stickPulling = true;
        stickPull = {};
    }
    if (depth < kStickPullStart) {
        stickPulling = false;
        line->SetEnabled(false);
        if (numberOfArrows > 0) Loose();
        return;
    }
    if (depth >= stickPull.Magnitude() * kStickSpringBack) stickPull = pull;
    const float reach = maxForce > 0.0f ? maxVelocity / maxForce : 1.0f;
    initialMousePos = player->position().XY();
    mousePosFinal = initialMousePos + stickPull * reach;
    line->SetEnabled(true);
    DrawLine();
    BowRotation();
}

void BowPlayer::Loose() {
    engine::GameObject& launched = scene().Instantiate(*arrowPrefab, bow->position(), bow->rotation());
    arrow = launched;
    launched.GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
    arrows.emplace_back(launched);
    LauchArrow(launched);
    isTouching = false;
    count += 1;
}

void BowPlayer::FollowDrag() {
    if (stickPulling) return;
    if (!isTouching) {
        line->SetEnabled(false);
        return;
    }
    mousePosFinal = PointerWorldPosition();
    line->SetEnabled(true);
    DrawLine();
    BowRotation();
}

void BowPlayer::SteerNewestArrow() {
    if (!arrow) return;
    ArrowRotationInTheAir(*arrow);
    SetPlayerArrowColliderActive();
}

// The speed is brought under the cap in steps of a factor 1.2, not clamped to it exactly.
void BowPlayer::LauchArrow(engine::GameObject& launched) {
    direction *= maxForce;
    while (direction.Magnitude() > maxVelocity) direction /= kLaunchReduction;
    launched.GetComponent<engine::Rigidbody2D>()->SetVelocity(-direction);
    DestroyArrow();
    numberOfArrows -= 1;
}

// `count` is raised only after the launch, so it is the index of the arrow just appended.
void BowPlayer::DestroyArrow() {
    if (engine::GameObject* launched = arrows[static_cast<std::size_t>(count)].Get()) {
        scene().Destroy(*launched, kArrowLifetime);
    }
}

void BowPlayer::DrawLine() {
    line->SetPositionCount(2);
    line->SetPosition(0, {initialMousePos.x, initialMousePos.y, 0.0f});
    line->SetPosition(1, {mousePosFinal.x, mousePosFinal.y, 0.0f});
}

void BowPlayer::BowRotation() {
    direction = mousePosFinal - initialMousePos;
    const engine::Vector3 n = engine::Vector3(direction).Normalized();
    const float angle = std::atan2(n.y, n.x) * kDegreesPerRadian - 180.0f;
    aim = {0.0f, 0.0f, angle};
    bow->SetLocalEulerAngles(aim);
}

void BowPlayer::ArrowRotationInTheAir(engine::GameObject& flying) {
    const engine::Vector2 velocity = flying.GetComponent<engine::Rigidbody2D>()->velocity();
    flying.SetLocalEulerAngles({0.0f, 0.0f, FlightAngle(velocity)});
}

void BowPlayer::SetPlayerArrowColliderActive() {
    if (FartherThan(arrow->position(), player->position(), kArmingDistance)) {
        arrow->GetComponent<engine::BoxCollider2D>()->SetEnabled(true);
    }
}

// In play the pad's A and right trigger also give a press in the middle of the screen: A is the
// archer's jump and the right stick pulls the bow, so that press is no drag.
bool BowPlayer::PadPress() const {
    return input().PadHeld(engine::PadButton::A) || input().PadHeld(engine::PadButton::RightTrigger);
}

// On phones the test is made where the first finger is; elsewhere where the mouse is. A phone that
// reports the press but no touch yet is tested at the pointer.
bool BowPlayer::PressIsOverInterface() const {
    engine::Vector2 point = input().PointerPosition();
    if (input().MobilePlatform() && !input().Touches().empty()) point = input().Touches().front().position;
    return engine::EventSystem::PointerOverInterface(scene(), point);
}

engine::Vector2 BowPlayer::PointerWorldPosition() const {
    const engine::Vector2 screen = input().PointerPosition();
    return engine::Camera::Main(scene())->ScreenToWorldPoint({screen.x, screen.y, kPlayPlaneDepth}).XY();
}

}  // namespace archer
