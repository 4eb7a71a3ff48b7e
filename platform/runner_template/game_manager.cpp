/*
 * Takes a run one way through its states, from Start to Playing to Dead, and switches the canvases
 * to match. StartGame and OnPlayerDied check the current state first, so a repeated call or death
 * event changes nothing. OnFrame polls the keys and does only what the current state allows. There
 * is no way back to Start within one scene: Restart loads the scene again, and the static
 * `restart_` carries the request over to the OnStart that follows.
 */
#include "platform/runner_template/game_manager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "common/number_text.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/prefs.h"
#include "platform/runner_template/character_manager.h"
#include "platform/runner_template/coin_manager.h"

namespace platform::runner_template {

engine::Ref<GameManager> GameManager::instance_;
GameManager::RestartRequest GameManager::restart_;

GameManager* GameManager::Instance() { return instance_.Get(); }

void GameManager::OnCreate() {
    instance_ = *this;
    if (!playerDied) return;
    const engine::Ref<GameManager> self(*this);
    // The callback can outlast this component's turn in the scene, so it holds a Ref and tests it
    // before the call.
    deathSubscription_ = playerDied->Subscribe([self] {
        if (self) self->OnPlayerDied();
    });
}

void GameManager::OnDestroy() {
    if (playerDied) playerDied->Unsubscribe(deathSubscription_);
}

void GameManager::OnStart() {
    const RestartRequest restart = std::exchange(restart_, {});
    // Only the very next load by the same engine counts: a request made at 4 loads matches at 5
    // and is ignored at 6. The exchange above has already emptied it, so it serves one start at
    // most.
    startAtOnce_ = restart.engine == &engine() && engine().SceneLoads() == restart.load + 1;
    startZ_ = player->position().z;
    ShowScreen(gameState);
}

// The keys stand in for the screens' controls on a desktop.
void GameManager::OnFrame() {
    const engine::Input& keys = input();
    if (keys.KeyWentDown(engine::Key::Escape)) engine().Quit();
    const bool confirm = keys.KeyWentDown(engine::Key::Return) || keys.KeyWentDown(engine::Key::Space);
    switch (gameState) {
        case GameState::Start:
            if (keys.KeyWentDown(engine::Key::Left)) characterManager->PreviousCharacter();
            if (keys.KeyWentDown(engine::Key::Right)) characterManager->NextCharacter();
            if (confirm || std::exchange(startAtOnce_, false)) StartGame();
            break;
        case GameState::Playing:
            UpdateHud();
            break;
        case GameState::Dead:
            // Until `gameOverDelay` has passed the canvas is still hidden, and a confirm key
            // pressed during the crash does nothing.
            if (confirm && gameOverCanvas->ActiveSelf()) Restart();
            break;
    }
}

void GameManager::StartGame() {
    if (gameState != GameState::Start) return;
    gameState = GameState::Playing;
    characterManager->HidePreview();
    player->SetActive(true);
    ShowScreen(gameState);
    UpdateHud();
}

void GameManager::Restart() {
    restart_ = {&engine(), engine().SceneLoads()};
    engine().LoadScene(std::string_view(scene().name()));
}

int GameManager::Distance() const {
    // Whole units only: 12.7 past the start gives 12. Behind the start, -0.5 floors to -1 and is
    // raised to 0.
    return std::max(0, static_cast<int>(std::floor(player->position().z - startZ_)));
}

// The run is over the moment the player dies; the screen follows once the crash has been seen.
void GameManager::OnPlayerDied() {
    if (gameState != GameState::Playing) return;
    gameState = GameState::Dead;
    engine().Rumble(1.0f, 0.4f);  // the crash, felt
    runDistance_ = Distance();
    // OnFrame stops refreshing the texts once the state is Dead, so this is their last update.
    UpdateHud();  // the running screen's last distance is the run's
    const engine::Ref<GameManager> self(*this);
    Invoke(
        "ShowGameOver",
        [self] {
            if (self) self->ShowGameOver();
        },
        gameOverDelay);
}

void GameManager::ShowGameOver() {
    const int distance = runDistance_;
    const int best = prefs().GetInt(kBestDistanceKey);
    // `best` keeps the old record for the text below, so equalling it shows "Best" and not "New
    // best!".
    if (distance > best) prefs().SetInt(kBestDistanceKey, distance);
    finalDistanceText->text = "Distance: " + common::ToText(distance) + " m";
    finalCoinsText->text = "Coins: " + common::ToText(coinManager->coins);
    bestDistanceText->text =
        distance > best ? std::string("New best!") : "Best: " + common::ToText(best) + " m";
    hudCanvas->SetActive(false);
    gameOverCanvas->SetActive(true);
}

void GameManager::ShowScreen(GameState state) {
    startCanvas->SetActive(state == GameState::Start);
    hudCanvas->SetActive(state == GameState::Playing);
    // Off in every state, Dead included; ShowGameOver turns it on itself.
    gameOverCanvas->SetActive(false);
}

// Texts change only when their numbers do.
void GameManager::UpdateHud() {
    // Both shown numbers start at -1, which Distance() never returns, so the first call writes the
    // distance even at 0.
    if (const int coins = coinManager->coins; coins != shownCoins_) {
        shownCoins_ = coins;
        coinsText->text = common::ToText(coins);
    }
    if (const int distance = Distance(); distance != shownDistance_) {
        shownDistance_ = distance;
        distanceText->text = common::ToText(distance) + " m";
    }
}

}  // namespace platform::runner_template
