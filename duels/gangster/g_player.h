#pragma once

#include "engine/components/particle_system.h"
#include "engine/components/ui.h"
#include "engine/core/component.h"
#include "engine/physics/rigidbody2d.h"

namespace duels::gangster {

class GManager;

// A gunman: it rocks on its feet between two tilt limits and, held by the player, jumps along its
// body on a tap or "Jump" while it stands, and swings its gun arm while either is held. The pad's
// right trigger swings the arm alone, to aim without a jump. A bullet
// pushes it and shows blood; falling into the death area gives the point to the other gunman.
class GPlayer : public engine::Component {
public:
    engine::Ref<engine::Rigidbody2D> rg2d;   // the gunman's body
    engine::Ref<engine::Rigidbody2D> armRg;  // the gun arm's body
    float jumpForce = 0.0f;
    float moveForce = 0.0f;                // the rocking torque
    float armForce = 0.0f;                 // each frame of swinging adds armForce x frame time
    float maxInc = 0.0f;                   // degrees: above it the rocking torque turns negative
    float minInc = 0.0f;                   // degrees: below it the rocking torque turns positive
    float bulletImpact = 0.0f;             // the push along world +x from a bullet; its sign is the gunman's
    int playerIndex = 0;                   // this gunman's number: a fall gives the point to the other
    engine::Ref<engine::GameObject> shoe;  // at the feet
    engine::Ref<engine::GameObject> head;  // shoe to head is the jump direction
    engine::Ref<GManager> manager;
    bool isAI = false;                          // ignores the player's input, unless two players play
    engine::Ref<engine::ParticleSystem> blood;  // moved to each bullet hit and played
    bool isDead = false;                        // has fallen into the death area
    bool grounded = false;                      // stands on the ground and may jump
    engine::Ref<engine::Button> fireButton;     // with two players, this gunman's Fire control

    void OnFrame() override;
    void OnCollisionBegin2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(const engine::Collider2D& other) override;

    void Jump();
    void RotateArm();
    // Whether the computer holds the gunman: isAI, in a match of one player.
    bool HeldByComputer() const;

private:
    void Move();
    bool JumpAsked() const;
    bool SwingAsked() const;
    void Touched(const engine::Collider2D& other);
    void BloodEffect(engine::Vector3 pos);

    int moveDirection = 1;
};

}  // namespace duels::gangster
