/*
 * Declares a component with two ways in: the engine calls the overridden hooks for creation,
 * frames, physics steps and 2D collisions, while the on-screen buttons call public handlers on the
 * same object.
 */
#pragma once

#include "engine/components/animator.h"
#include "engine/core/component.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"

namespace archer {

// Runs and jumps the player's archer, from the keyboard or from the mobile canvas's hold buttons.
class ArcherControl : public engine::Component {
public:
    // ArcherBot predicts its dodges with its own fixed 7 units a second, so a change to the
    // archer's running speed must be matched there.
    float runVelocity = 0.0f;
    // The bot counts on a jump climbing 2.5 units, whatever is set here.
    float jumpHeight = 0.0f;
    float fallMultiplier = 0.0f;
    float gravity = 0.0f;
    engine::Ref<engine::Rigidbody2D> rg2d;
    float verticalVelocity = 0.0f;
    bool isJumping = false;
    float direction = 0.0f;
    bool right = false;
    bool left = false;
    engine::Ref<engine::Animator> anim;

    void OnCreate() override;
    void OnFrame() override;
    void OnStep() override;
    void OnCollisionBegin2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnCollisionEnd2D(const engine::Collision2D& collision) override;

    // The mobile canvas's buttons.
    void DownRight();
    void UpRight();
    void DownLeft();
    void UpLeft();
    // Has no release counterpart, unlike the running buttons: the press alone jumps.
    void MobileJumpInput();

private:
    void ReadInputs();
    void ReadMobileButtons();
    void ReadKeyboard();
    void MoveCharacterOnXaxis();
    void FallMoreQuickAfterJump();
    void Jump();
    void Land();
    void TakeOff();
    float WorldGravityY() const;
};

}  // namespace archer
