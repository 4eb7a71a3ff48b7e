/*
 * Runs the end of an attempt: GameOverUI swaps the canvases and starts a routine that darkens an
 * image, then writes the three results with their stored bests and reveals them. The counts come
 * from the scene's BulletControl, found in OnCreate, and are read only once the darkening ends.
 */
#include "sniper/b_manager.h"

#include "common/number_text.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "sniper/bullet_control.h"

namespace sniper {

namespace {
constexpr int kRestartIndex = 0;
constexpr float kDarkestAlpha = 0.85f;
constexpr float kFadeStep = 0.01f;
constexpr float kFadeStepSeconds = 0.01f;

void Show(const engine::Ref<engine::Canvas>& canvas, bool shown) { canvas->gameObject().SetActive(shown); }
}  // namespace

void BManager::OnCreate() { bullet = scene().FindObjectOfType<BulletControl>(); }

void BManager::OnStart() {
    Show(inGameCanvas, true);
    Show(gameOverCanvas, false);
    // Stays hidden until fade has filled in the texts.
    info->SetActive(false);
}

void BManager::GameOverUI() {
    Show(inGameCanvas, false);
    Show(gameOverCanvas, true);
    StartRoutine(fade());
}

void BManager::Restart() { engine().LoadScene(kRestartIndex); }

// A best equal to the attempt's value is kept as it is, not written again.
void BManager::Best(const std::string& key, const std::string& name, int score, engine::Text& scoreText,
                    engine::Text& bestScoreText) {
    // A missing record reads as 0, so a first attempt that scores 0 stores nothing and shows
    // "Best: 0".
    int best = prefs().GetInt(key, 0);
    if (best < score) {
        best = score;
        prefs().SetInt(key, score);
    }
    scoreText.text = name + ": " + common::ToText(score);
    bestScoreText.text = "Best: " + common::ToText(best);
}

// One step of darkening per wait; at 0.01 s a wait, that is one step a frame.
engine::Routine BManager::fade() {
    image->color = {0.0f, 0.0f, 0.0f, 0.0f};
    // Alpha climbs from 0 by 0.01 a step, so reaching 0.85 takes about 85 waits before the results
    // appear.
    while (image->color.a < kDarkestAlpha) {
        image->color = engine::Color::Black().WithAlpha(image->color.a + kFadeStep);
        co_await engine::WaitSeconds(kFadeStepSeconds);
    }
    Best("score", "Score", bullet->score, *score, *scoreBest);
    Best("kills", "Kills", bullet->kills, *kills, *killsBest);
    Best("headshoot", "Headshoot", bullet->headshots, *headshoots, *headshootBest);
    info->SetActive(true);
}

}  // namespace sniper
