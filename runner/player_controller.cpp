#include "runner/player_controller.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/components/renderers.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider3d.h"
#include "platform/runner_template/car_controller.h"
#include "platform/runner_template/game_manager.h"
#include "platform/runner_template/gold.h"

namespace runner {

namespace {

using platform::runner_template::GameManager;
using platform::runner_template::GameState;

constexpr float kBurstHoldSeconds = 1.0f;
// A burst wears off at a tenth of the rate it was added: with equal frame lengths, one burst takes
// ten frames of decay to undo.
constexpr float kDecayDivisor = 10.0f;
constexpr float kKnockSideways = 40.0f;
constexpr float kKnockForwardBase = 200.0f;
constexpr const char* kCarTag = "Car";

// Dereferenced without a check, so the game manager has to exist before OnStart runs.
GameManager& Manager() { return *GameManager::Instance(); }

}  // namespace

common::Event PlayerController::PlayerDied;

void PlayerController::OnStart() {
    // Must come first: dressing reads characterManager_.
    FindTemplateParts();
    DressAsSelectedCharacter();
    finishTurn = true;
    // Set before the ramp is started, because the ramp climbs from this value towards playerSpeed.
    currentSpeed = Manager().initialSpeed;
    rigid = GetComponent<engine::Rigidbody3D>();
    particle->gameObject().SetActive(false);
    StartRoutine(IncreaseCurrentSpeed());
    rigid->SetMaxAngularVelocity(maxAngularVelocity);
    rigid->ResetCenterOfMass();
}

void PlayerController::FindTemplateParts() {
    characterManager_ = scene().FindObjectOfType<platform::runner_template::CharacterManager>(true);
    soundManager_ = scene().FindObjectOfType<platform::runner_template::SoundManager>(true);
    coinManager_ = scene().FindObjectOfType<platform::runner_template::CoinManager>(true);
}

// The player's renderer gets a material of its own, so that the character's stays as it is.
void PlayerController::DressAsSelectedCharacter() {
    const engine::GameObject& character = characterManager_->CurrentCharacter();
    const engine::Mesh& mesh = character.GetComponent<engine::MeshFilter>()->sharedMesh;
    const engine::Material& material = *character.GetComponent<engine::MeshRenderer>()->sharedMaterial;
    GetComponent<engine::MeshFilter>()->sharedMesh = mesh;
    auto& renderer = *GetComponent<engine::MeshRenderer>();
    renderer.sharedMaterial = std::make_shared<engine::Material>(material);
    renderer.sharedMaterial->shader = curvedWorld;
}

bool PlayerController::Playing() const { return Manager().gameState == GameState::Playing; }

// An impulse changes the velocity at once, and this step's forward motion would replace it: a knock
// is given right after the motion is set, so that it moves the player during the step.
void PlayerController::OnStep() {
    if (Playing()) {
        rigid->SetVelocity({0.0f, 0.0f, currentSpeed});
        particle->gameObject().SetPosition(gameObject().position());
    }
    if (knockDue_) {
        knockDue_ = false;
        rigid->AddForce(std::exchange(knock_, {}), engine::ForceMode::Impulse);
    }
}

void PlayerController::OnFrame() {
    if (!Playing()) return;
    // Presses and releases that fall during a turn or lean are dropped, not queued. The decay
    // below runs regardless.
    if (finishTurn) ReadSwipe();
    currentTime = static_cast<float>(time().time);
    DecayBurst();
}

void PlayerController::ReadSwipe() {
    const engine::Input& pointer = input();
    // The press is stored before the release is looked at, so a press and release within one frame
    // still measure as a pair.
    if (pointer.PointerWentDown()) mouseDownPosition = engine::Vector3(pointer.PointerPosition());
    if (pointer.PointerWentUp()) {
        Release(engine::Vector3(pointer.PointerPosition()));
    } else {
        ReadKeySwipe();
    }
}

// An arrow key is a swipe across half the screen in its direction: a press and its release.
bool PlayerController::ReadKeySwipe() {
    const engine::Input& keys = input();
    const float w = static_cast<float>(keys.ScreenWidth());
    const float h = static_cast<float>(keys.ScreenHeight());
    struct KeySwipe {
        engine::Key key;
        engine::Vector3 from;
        engine::Vector3 to;
    };
    // The first key found wins, so Right beats Left when both go down in one frame. Right runs
    // from 0.25 to 0.75 of the width, giving xDistance -0.5 and yDistance 0.
    const KeySwipe swipes[] = {
        {engine::Key::Right, {0.25f * w, 0.5f * h, 0.0f}, {0.75f * w, 0.5f * h, 0.0f}},
        {engine::Key::Left, {0.75f * w, 0.5f * h, 0.0f}, {0.25f * w, 0.5f * h, 0.0f}},
        {engine::Key::Up, {0.5f * w, 0.25f * h, 0.0f}, {0.5f * w, 0.75f * h, 0.0f}},
        {engine::Key::Down, {0.5f * w, 0.75f * h, 0.0f}, {0.5f * w, 0.25f * h, 0.0f}},
    };
    for (const KeySwipe& swipe : swipes) {
        if (!keys.KeyWentDown(swipe.key)) continue;
        mouseDownPosition = swipe.from;
        Release(swipe.to);
        return true;
    }
    return false;
}

// A press at pixel column 0, or none read yet, makes no swipe.
void PlayerController::Release(engine::Vector3 at) {
    mouseUpPosition = at;
    // Dividing by the screen size makes the thresholds fractions of the screen. A press at 300
    // released at 700 on a 1000 pixel width gives -0.4, a swipe to the right.
    xDistance = (mouseDownPosition.x - mouseUpPosition.x) / static_cast<float>(input().ScreenWidth());
    // Taken on every release, even one too short to act, so any release restarts the burst's hold.
    timeAtMouseUp = static_cast<float>(time().time);
    yDistance = (mouseDownPosition.y - mouseUpPosition.y) / static_cast<float>(input().ScreenHeight());
    // The two tests are independent: a diagonal swipe long enough both ways bursts and changes
    // lane.
    if (std::fabs(yDistance) >= Manager().verticalSwipeThreshold && mouseDownPosition.x != 0.0f) SpeedBurst();
    if (std::fabs(xDistance) > Manager().horizontalSwipeThreshold && mouseDownPosition.x != 0.0f)
        ChangeLane();
}

void PlayerController::SpeedBurst() {
    ShowEffect(true);
    currentSpeed += Manager().speedIncreaseFactor * time().deltaTime;
}

// A release right of the press is a swipe to the right.
void PlayerController::ChangeLane() {
    if (xDistance < 0.0f) {
        // Slide and lean run side by side, each over about turnTime, and both hold finishTurn
        // false meanwhile.
        StartRoutine(TurnRight());
        StartRoutine(Rotate(Manager().rotateAngle));
        cameraController->MoveRight();
    } else {
        StartRoutine(TurnLeft());
        StartRoutine(Rotate(-Manager().rotateAngle));
        cameraController->MoveLeft();
    }
}

// A burst holds for a second after its release, then wears off slowly.
void PlayerController::DecayBurst() {
    if (std::fabs(currentTime - timeAtMouseUp) < kBurstHoldSeconds) return;
    if (currentSpeed > Manager().playerSpeed) {
        currentSpeed -= Manager().speedIncreaseFactor * time().deltaTime / kDecayDivisor;
    } else {
        ShowEffect(false);
    }
}

void PlayerController::ShowEffect(bool shown) {
    engine::GameObject& effect = particle->gameObject();
    // DecayBurst asks for this on frame after frame at cruising speed, so SetActive is reached
    // only when the state really changes.
    if (effect.ActiveSelf() != shown) effect.SetActive(shown);
}

void PlayerController::OnTriggerEnter3D(const engine::Collider3D& other) {
    if (other.tag() == platform::runner_template::Gold::kTag && Playing()) CollectGold(other.gameObject());
}

// The gold is kept, hidden, under the coin manager.
void PlayerController::CollectGold(engine::GameObject& coin) {
    coinManager_->AddCoins(1);
    soundManager_->PlaySound(soundManager_->goldSound, false, true, 1.0f);
    coin.SetActive(false);
    coin.SetParent(&coinManager_->gameObject());
}

void PlayerController::OnCollisionBegin3D(const engine::Collision3D& collision) {
    if (!Playing() || !collision.gameObject || !collision.gameObject->CompareTag(kCarTag)) return;
    HitCar(collision);
}

void PlayerController::HitCar(const engine::Collision3D& collision) {
    engine::GameObject& car = *collision.gameObject;
    initialHealth -= collision.impulse.Magnitude();
    const engine::Vector3 dir = (car.position() - gameObject().position()).Normalized();
    if (auto* controller = car.GetComponentInParent<platform::runner_template::CarController>()) {
        controller->stopMoving = true;
        controller->stopTurning = true;
    }
    if (collision.rigidbody) collision.rigidbody->SetConstraints(engine::kConstraintsNone);
    if (initialHealth <= 0.0f || currentSpeed >= Manager().playerSpeed) Crash(dir);
    // Away from the car's side; a car exactly in line knocks the player to the left. Every car met
    // in one physics step adds its own knock.
    const float sideways = car.position().x < rigid->position().x ? kKnockSideways : -kKnockSideways;
    knock_ += engine::Vector3{sideways, 0.0f, 2.0f * (kKnockForwardBase - currentSpeed)};
    knockDue_ = true;
}

void PlayerController::Crash(engine::Vector3 towardsCar) {
    soundManager_->PlaySound(soundManager_->gameOverSound, false, true, 1.0f);
    Die();
    cameraController->Shake();
    ShowEffect(false);
    // Freed before the routine's torque, which could not turn the body about a frozen axis.
    rigid->SetConstraints(engine::kConstraintsNone);
    StartRoutine(AddForce(rigid, towardsCar));
}

void PlayerController::Die() {
    if (PlayerDied.HasSubscribers()) PlayerDied.Raise();
}

}  // namespace runner
