#pragma once

#include "engine/components/audio_source.h"
#include "engine/core/component.h"
#include "engine/physics/rigidbody2d.h"

namespace duels::boxing {

class BoxingManager;

// A boxer: it rocks back and forth under a torque that turns at two tilt limits and, held by the
// player, jumps along its body (shoe to head) on a tap or "Jump" while it stands and the match is
// on (with two players, on its player's key or half of the screen). Its glove meeting the other boxer's body
// scores; being hit pushes it away.
class Player : public engine::Component {
public:
    engine::Ref<engine::Rigidbody2D> rg2d;  // the boxer's body
    float jumpForce = 0.0f;
    float moveForce = 0.0f;                // the rocking torque
    float maxInc = 0.0f;                   // degrees: above it the torque turns negative
    float minInc = 0.0f;                   // degrees: below it the torque turns positive
    float punchImpact = 0.0f;              // the push along world +x when hit; its sign is the boxer's
    int playerIndex = 0;                   // whose score this boxer's punches raise
    engine::Ref<engine::GameObject> shoe;  // at the feet
    engine::Ref<engine::GameObject> head;  // shoe to head is the jump direction
    engine::Ref<BoxingManager> manager;
    bool isAI = false;  // ignores the player's input and only rocks, unless two players play
    engine::Ref<engine::AudioSource> jumpSound;
    engine::Ref<engine::AudioSource> hitSound;
    bool isHitted = false;  // hit during the current point: it can score no more
    bool grounded = false;  // stands on the ground and may jump

    void OnFrame() override;
    void OnCollisionBegin2D(const engine::Collision2D& collision) override;

    void Jump();
    // Whether the computer holds the boxer: isAI, in a match of one player.
    bool HeldByComputer() const;

private:
    void Move();
    bool JumpAsked() const;

    int moveDirection = 1;
};

}  // namespace duels::boxing
