#pragma once

#include <string>

#include "common/event.h"
#include "engine/components/particle_system.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/physics/collision3d.h"
#include "engine/physics/rigidbody3d.h"
#include "platform/runner_template/camera_controller.h"
#include "platform/runner_template/character_manager.h"
#include "platform/runner_template/coin_manager.h"
#include "platform/runner_template/sound_manager.h"

namespace runner {

// The runner's player: dressed as the chosen character, it runs forward at `currentSpeed`, changes
// lane on a sideways swipe and bursts forward on an upward or downward swipe, collects gold, and is
// knocked aside by every car it hits; a car hit at cruising speed, or one that uses up its health,
// kills it. It acts only while the game is in the playing state.
class PlayerController : public engine::Component {
public:
    static constexpr float kLaneWidth = 4.0f;
    static constexpr float kOuterLane = 8.0f;

    // Raised when the player dies. Class-level: it outlives every scene, so its subscribers
    // unsubscribe themselves when they are destroyed.
    static common::Event PlayerDied;

    engine::Ref<platform::runner_template::CameraController> cameraController;
    engine::Ref<engine::ParticleSystem> particle;  // the speed-burst effect, kept on the player
    std::string curvedWorld;                       // the shader the player's material is given
    float currentSpeed = 0.0f;                     // along world +z, units per second
    float maxAngularVelocity = 25.0f;
    float initialHealth = 5.0f;  // what is left of it: every car impact takes its impulse off

    void OnStart() override;
    void OnStep() override;
    void OnFrame() override;
    void OnTriggerEnter3D(const engine::Collider3D& other) override;
    void OnCollisionBegin3D(const engine::Collision3D& collision) override;

    // Raises PlayerDied, when anyone listens.
    void Die();

private:
    // Set-up.
    void FindTemplateParts();
    void DressAsSelectedCharacter();
    // Input.
    void ReadSwipe();
    bool ReadKeySwipe();
    void Release(engine::Vector3 at);
    void SpeedBurst();
    void ChangeLane();
    void DecayBurst();
    void ShowEffect(bool shown);
    // Contacts.
    void CollectGold(engine::GameObject& coin);
    void HitCar(const engine::Collision3D& collision);
    void Crash(engine::Vector3 towardsCar);
    bool Playing() const;

    // The timed motions.
    engine::Routine IncreaseCurrentSpeed();
    engine::Routine TurnRight();
    engine::Routine TurnLeft();
    engine::Routine Slide(float laneStep);
    engine::Routine Rotate(float angle);
    engine::Routine AddForce(engine::Ref<engine::Rigidbody3D> rigid, engine::Vector3 dirCollision);

    engine::Ref<engine::Rigidbody3D> rigid;
    engine::Vector3 mouseDownPosition;  // screen pixels of the last press read
    engine::Vector3 mouseUpPosition;    // and of the last release read
    bool finishTurn = false;            // no turn or lean under way: swipes are read
    float xDistance = 0.0f;             // (press x - release x) / screen width
    float yDistance = 0.0f;             // (press y - release y) / screen height
    float timeAtMouseUp = 0.0f;         // game time of the last release read
    float currentTime = 0.0f;

    engine::Ref<platform::runner_template::CharacterManager> characterManager_;
    engine::Ref<platform::runner_template::SoundManager> soundManager_;
    engine::Ref<platform::runner_template::CoinManager> coinManager_;
    engine::Vector3 knock_;  // given with the next physics step's motion
    bool knockDue_ = false;
};

}  // namespace runner
