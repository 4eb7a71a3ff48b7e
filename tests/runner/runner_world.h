#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/components/interface_events.h"
#include "engine/core/engine.h"
#include "engine/play/autoplay.h"
#include "platform/runner_template/camera_controller.h"
#include "platform/runner_template/car_controller.h"
#include "platform/runner_template/character_manager.h"
#include "platform/runner_template/coin_manager.h"
#include "platform/runner_template/game_manager.h"
#include "platform/runner_template/sound_manager.h"
#include "runner/player_controller.h"

namespace runner_test {

namespace rt = platform::runner_template;
using engine::Vector2;
using engine::Vector3;

// The runner in an engine of its own at 60 frames per second, with the pack's scenes, its
// interface operated by the pointer and its prefs in memory. `kRoad` is the runner as the player
// gets it; `kBare` is the same scene without the road's traffic and gold, on a plain ground, so that
// nothing but what a test puts there meets the player.
class RunnerWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kRoad = "runner";
    static constexpr const char* kBare = "runnerBare";

    explicit RunnerWorld(const std::string& scene = kBare, int width = 1280, int height = 720,
                         bool mobile = false);

    engine::Engine& engine() { return *engine_; }
    engine::Scene& scene() { return *engine_->activeScene(); }
    engine::Time& time() { return engine_->time(); }
    engine::Input& input() { return engine_->input(); }
    rt::GameManager& manager() { return *scene().FindObjectOfType<rt::GameManager>(); }
    rt::CharacterManager& characters() { return *scene().FindObjectOfType<rt::CharacterManager>(); }
    rt::CameraController& camera() { return *scene().FindObjectOfType<rt::CameraController>(); }
    rt::CoinManager& coins() { return *scene().FindObjectOfType<rt::CoinManager>(); }
    rt::SoundManager& sounds() { return *scene().FindObjectOfType<rt::SoundManager>(); }
    engine::GameObject& Object(const std::string& name) { return *scene().FindIncludingInactive(name); }
    engine::GameObject& playerObject() { return Object("player"); }
    runner::PlayerController& player() { return *playerObject().GetComponent<runner::PlayerController>(); }
    engine::Rigidbody3D& playerBody() { return *playerObject().GetComponent<engine::Rigidbody3D>(); }
    bool Shown(const std::string& name) { return Object(name).ActiveInHierarchy(); }

    // Every frame runs exactly one physics step, so that a contact and what follows it show in
    // consecutive frames.
    void OneStepPerFrame() { time().fixedDeltaTime = kFrame; }
    // The player runs at the cruising speed from the start, with no ramp.
    void NoRamp() { manager().initialSpeed = manager().playerSpeed; }

    void Frames(int count);
    void RunFor(double seconds);
    // Presses Play, as the player does; the run has begun and the player is set up.
    void StartRun();
    // A press and its release on the middle of a control, a frame each.
    void Click(const std::string& control);
    // A swipe as a player makes it: a press, a move halfway, the release, a frame each.
    void Swipe(Vector2 from, Vector2 to);
    // Across half the screen, through its middle.
    void SwipeRight();
    void SwipeLeft();
    void SwipeUp();
    void Key(engine::Key key);
    // From the next frame on the runner's bot plays, with random numbers of its own from `seed`.
    void HandToBot(std::uint32_t seed = 3);

    // A car like the road's, tagged "Car", driving at `speed` (0 for a parked one).
    rt::CarController& AddCar(Vector3 at, float speed = 0.0f);
    // A coin like the road's, tagged "Gold".
    engine::GameObject& AddGold(Vector3 at);

    std::vector<std::string> log;

private:
    engine::SceneRegistry registry_;
    engine::InterfaceEvents interface_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::Autoplay> autoplay_;
};

// Counts the raises of the player's death event while it lives.
class DeathCounter {
public:
    DeathCounter();
    ~DeathCounter();
    DeathCounter(const DeathCounter&) = delete;
    DeathCounter& operator=(const DeathCounter&) = delete;

    int count() const { return *count_; }

private:
    std::shared_ptr<int> count_ = std::make_shared<int>(0);
    common::Event::Subscription subscription_;
};

}  // namespace runner_test
