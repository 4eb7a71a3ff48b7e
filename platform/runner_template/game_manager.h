#pragma once

#include <cstdint>

#include "common/event.h"
#include "engine/components/ui.h"
#include "engine/core/component.h"

namespace platform::runner_template {

class CharacterManager;
class CoinManager;

enum class GameState { Start, Playing, Dead };

// The run's state and its tuning: the start screen, then playing until the player dies, then the
// game-over screen with the run's coins and distance. A scene has one, reached through Instance().
// It leaves the playing state as soon as the player's death event is raised.
class GameManager : public engine::Component {
public:
    static constexpr const char* kBestDistanceKey = "RunnerBest";

    GameState gameState = GameState::Start;

    // Tuning the player reads.
    float initialSpeed = 12.0f;              // units per second at the start
    float playerSpeed = 28.0f;               // cruising speed
    float speedIncreaseFactor = 100.0f;      // scale of the ramp, the burst and the decay
    float turnTime = 0.25f;                  // seconds per lane change
    float horizontalSwipeThreshold = 0.08f;  // fraction of the screen width
    float verticalSwipeThreshold = 0.12f;    // fraction of the screen height
    float rotateAngle = 25.0f;               // degrees of the lean during a lane change

    common::Event* playerDied = nullptr;     // the player's class-level death event
    engine::Ref<engine::GameObject> player;  // shown when the run starts; its z is the distance run
    engine::Ref<CharacterManager> characterManager;
    engine::Ref<CoinManager> coinManager;
    engine::Ref<engine::GameObject> startCanvas;
    engine::Ref<engine::GameObject> hudCanvas;
    engine::Ref<engine::GameObject> gameOverCanvas;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> distanceText;
    engine::Ref<engine::Text> finalCoinsText;
    engine::Ref<engine::Text> finalDistanceText;
    engine::Ref<engine::Text> bestDistanceText;
    float gameOverDelay = 1.5f;  // seconds of the crash to watch before the game-over screen

    // The scene's game manager; nullptr when there is none.
    static GameManager* Instance();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    // The start screen's play control.
    void StartGame();
    // The game-over screen's restart control: the runner loaded again, running at once with the
    // character chosen before.
    void Restart();

    // Whole units run since the start.
    int Distance() const;

private:
    void OnPlayerDied();
    void ShowGameOver();
    void ShowScreen(GameState state);
    void UpdateHud();

    // A restart asked for: the next scene that engine loads runs at once, without its start screen.
    struct RestartRequest {
        const engine::Engine* engine = nullptr;
        std::uint64_t load = 0;  // the engine's scene loads when it was asked for
    };

    static engine::Ref<GameManager> instance_;
    static RestartRequest restart_;
    bool startAtOnce_ = false;
    common::Event::Subscription deathSubscription_ = 0;
    float startZ_ = 0.0f;
    int runDistance_ = 0;  // at the moment of death: the tumble after it does not count
    int shownCoins_ = -1;
    int shownDistance_ = -1;
};

}  // namespace platform::runner_template
