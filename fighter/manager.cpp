#include "fighter/manager.h"

#include "common/number_text.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"

namespace fighter {

namespace {
constexpr const char* kBestKey = "Best";
constexpr float kEndingSeconds = 1.0f;
constexpr int kPulseSteps = 10;
constexpr float kPulseAlphaStep = 0.05f;
constexpr float kPulseScaleStep = 0.1f;
constexpr float kPulseStepSeconds = 0.01f;

void Show(const engine::Ref<engine::Canvas>& canvas, bool shown) { canvas->gameObject().SetActive(shown); }
void Show(const engine::Ref<engine::GameObject>& object, bool shown) { object->SetActive(shown); }
}  // namespace

void Manager::OnStart() {
    Show(gameOverCanvas, false);
    Show(startCanvas, true);
    Show(settingCanvas, false);
    Show(character, false);
    Show(spawner, false);
}

void Manager::StartGame() {
    Show(startCanvas, false);
    Show(character, true);
    Show(spawner, true);
    currentScore->text = "0";
}

void Manager::AddScore(int num) {
    engine().Rumble(0.35f, 0.1f);  // a smash, felt
    score += num;
    currentScore->text = common::ToText(score);
    StartRoutine(Effect());
}

// Pulses that follow each other quickly overlap: each adds and takes away the same scale, so the
// score returns to its size when the last one ends, and the flash shows the alpha set last.
engine::Routine Manager::Effect() {
    float a = 0.0f;
    for (int i = 0; i < kPulseSteps; ++i) {
        a += kPulseAlphaStep;
        effects->color = engine::Color{1.0f, 1.0f, 1.0f, a};
        GrowScore(kPulseScaleStep);
        co_await engine::WaitSeconds(kPulseStepSeconds);
    }
    for (int i = 0; i < kPulseSteps; ++i) {
        a -= kPulseAlphaStep;
        effects->color = engine::Color{1.0f, 1.0f, 1.0f, a};
        GrowScore(-kPulseScaleStep);
        co_await engine::WaitSeconds(kPulseStepSeconds);
    }
}

// In x and y; z is left as it is.
void Manager::GrowScore(float by) {
    engine::GameObject& scoreObject = currentScore->gameObject();
    scoreObject.SetLocalScale(scoreObject.localScale() + common::Vector3{by, by, 0.0f});
}

void Manager::CallGameOver() {
    engine().Rumble(0.9f, 0.35f);
    StartRoutine(GameOver());
}

engine::Routine Manager::GameOver() {
    // From a contact, the fighter leaves once this step's contacts have all been heard: an enemy that
    // meets a hand in the step in which another (or the same one) reaches the body still scores.
    if (time().inPhysicsStep) co_await engine::NextPhysicsStep();
    explosion->Play();
    Show(character, false);
    panel->color = myCam->backgroundColor;
    co_await engine::WaitSeconds(kEndingSeconds);
    time().timeScale = 0.0f;
    BestScore();
    Show(gameOverCanvas, true);
}

// An equal score writes nothing.
void Manager::BestScore() {
    best = prefs().GetInt(kBestKey, 0);
    if (best < score) {
        best = score;
        prefs().SetInt(kBestKey, score);
    }
    finalScore->text = "Score: " + common::ToText(score);
    bestScore->text = "Best: " + common::ToText(best);
}

// The time scale outlives the scene: the end screen left it at 0.
void Manager::Restart() {
    time().timeScale = 1.0f;
    engine().LoadScene(kRestartBuildIndex);
}

// Leaves for the launcher (the pack's quit), with time running again for the scene that follows.
void Manager::Exit() {
    time().timeScale = 1.0f;
    engine().Quit();
}

// Play goes on while the settings are open.
void Manager::ShowSettings() { Show(settingCanvas, true); }
void Manager::HideSettings() { Show(settingCanvas, false); }

}  // namespace fighter
