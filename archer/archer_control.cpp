/*
 * Moves a running and jumping character by setting its body's velocity. Each frame turns the keys
 * or the held screen buttons into `direction`, and each step applies that to the body and hastens
 * a fall. Contacts drive `isJumping`, which both ways of jumping check before they launch.
 */
#include "archer/archer_control.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics2d.h"

namespace archer {

void ArcherControl::OnCreate() {
    anim = GetComponent<engine::Animator>();
    rg2d = GetComponent<engine::Rigidbody2D>();
    // `gravity` is a multiplier of the world's gravity, not an acceleration; Jump reads it back
    // from the body.
    rg2d->SetGravityScale(gravity);
}

void ArcherControl::OnFrame() { ReadInputs(); }

void ArcherControl::OnStep() {
    MoveCharacterOnXaxis();
    FallMoreQuickAfterJump();
}

void ArcherControl::ReadInputs() {
    if (input().MobilePlatform()) {
        ReadMobileButtons();
    } else {
        ReadKeyboard();
    }
}

// Right wins when both buttons are held.
void ArcherControl::ReadMobileButtons() {
    if (right) {
        direction = 1.0f;
    } else if (left) {
        direction = -1.0f;
    } else {
        direction = 0.0f;
    }
}

void ArcherControl::ReadKeyboard() {
    const bool jumpPressed = input().KeyWentDown(engine::Key::W) || input().KeyWentDown(engine::Key::Up) ||
                             input().PadWentDown(engine::PadButton::A);
    // Jump still sees the previous frame's `direction`; the next step sets x from the new one.
    if (jumpPressed && !isJumping) Jump();
    direction = input().AxisRaw("Horizontal");
}

void ArcherControl::MoveCharacterOnXaxis() {
    // Keeps y, so running does not cut short a jump or a fall.
    rg2d->SetVelocity({runVelocity * direction, rg2d->velocity().y});
    anim->SetFloat("speed", std::abs(rg2d->velocity().x));
}

// The extra pull uses the world's gravity, not the body's gravity scale.
void ArcherControl::FallMoreQuickAfterJump() {
    const engine::Vector2 velocity = rg2d->velocity();
    if (velocity.y >= 0.0f) return;
    // Negative while gravity is negative and the multiplier exceeds 1: gravity -10, multiplier 3
    // and a 0.02 s step add -0.4.
    const float extra = WorldGravityY() * (fallMultiplier - 1.0f) * time().deltaTime;
    rg2d->SetVelocity({velocity.x, velocity.y + extra});
}

// The launch speed that reaches jumpHeight under the body's own gravity.
void ArcherControl::Jump() {
    // From v² = 2gh: gravity -10, scale 1 and height 5 give √100 = 10. Gravity and scale must give
    // a downward pull, or the root has no real value.
    const float launchSpeed = std::sqrt(WorldGravityY() * -2.0f * rg2d->gravityScale() * jumpHeight);
    verticalVelocity = launchSpeed;
    rg2d->SetVelocity({direction * runVelocity, launchSpeed});
}

float ArcherControl::WorldGravityY() const { return scene().System<engine::Physics2D>().Gravity().y; }

void ArcherControl::OnCollisionBegin2D(const engine::Collision2D&) { Land(); }
// Repeated while touching, so losing one of two contacts does not leave the character marked as
// jumping.
void ArcherControl::OnCollisionStay2D(const engine::Collision2D&) { Land(); }
void ArcherControl::OnCollisionEnd2D(const engine::Collision2D&) { TakeOff(); }

void ArcherControl::Land() {
    isJumping = false;
    anim->SetBool("grounded", true);
}

void ArcherControl::TakeOff() {
    isJumping = true;
    anim->SetBool("grounded", false);
}

void ArcherControl::DownRight() { right = true; }
void ArcherControl::UpRight() { right = false; }
void ArcherControl::DownLeft() { left = true; }
void ArcherControl::UpLeft() { left = false; }

void ArcherControl::MobileJumpInput() {
    if (!isJumping) Jump();
}

}  // namespace archer
