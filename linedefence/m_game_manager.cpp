#include "linedefence/m_game_manager.h"

#include <algorithm>
#include <utility>

#include "common/number_text.h"
#include "engine/core/engine.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "linedefence/creator.h"
#include "linedefence/shared_values.h"

namespace linedefence {

namespace {

constexpr int kPrefabsUsed = 4;
constexpr float kSpawnHalfWidth = 2.5f;
// The heights' integer draw gets its bounds in this order, the upper first; the second is left out,
// so an added enemy's height is a whole number from -3 to 4.
constexpr int kSpawnHeightFirstBound = 4;
constexpr int kSpawnHeightSecondBound = -4;
constexpr float kPanelArrivedWithin = 0.1f;
constexpr float kPanelEasePerSecond = 0.03f;
constexpr const char* kTooManyEnemies = "MaxEnemysAllowed!";
constexpr const char* kHighscoreKey = "highscore";

// Interface objects stand where their widget's offset on its canvas puts them, in reference pixels.
engine::Vector3 PlaceOf(const engine::GameObject& object) {
    const engine::Vector2 offset = object.GetComponent<engine::Widget>()->position;
    return {offset.x, offset.y, 0.0f};
}

void SetPlace(engine::GameObject& object, engine::Vector3 place) {
    object.GetComponent<engine::Widget>()->position = {place.x, place.y};
}

}  // namespace

void MGameManager::OnCreate() { creator = scene().FindObjectOfType<Creator>(); }

// The first enemies all start on top of each other at the origin.
void MGameManager::OnStart() {
    for (int i = 0; i < numberOfInitialEnemys; ++i) Spawn(random().Range(0, kPrefabsUsed), {});
    gameplayCanvas->gameObject().SetActive(true);
    gameOverCanvas->gameObject().SetActive(false);
    enemyCount = numberOfInitialEnemys;
}

void MGameManager::OnStep() {
    InstantiateOverTime();
    MaxEnemysAllow(kMaxLivingEnemies);
}

void MGameManager::InstantiateOverTime() {
    time += engine::Component::time().deltaTime;
    if (time > timeToInstantiateEachEnemy) {
        const float x = random().Range(-kSpawnHalfWidth, kSpawnHalfWidth);
        const int y = random().Range(kSpawnHeightFirstBound, kSpawnHeightSecondBound);
        const int k = random().Range(0, kPrefabsUsed);
        Spawn(k, {x, static_cast<float>(y), 0.0f});
        time = 0.0f;
        enemyCount += 1;
    }
}

void MGameManager::Spawn(int prefabIndex, engine::Vector3 position) {
    scene().Instantiate(*Prefabs[static_cast<std::size_t>(prefabIndex)], position,
                        engine::Quaternion::Identity());
}

void MGameManager::MaxEnemysAllow(int max) {
    if (enemyCount > max) GameOver(kTooManyEnemies);
}

void MGameManager::Score() {
    engine().Rumble(0.3f, 0.08f);  // an enemy stopped, felt
    score += 1;
    showScore->text = common::ToText(score);
}

// An equal score writes nothing.
void MGameManager::Highscore() {
    int h = prefs().GetInt(kHighscoreKey, 0);
    if (h < score) {
        h = score;
        prefs().SetInt(kHighscoreKey, score);
    }
    finalScore->text = "Score: " + common::ToText(score);
    showHighscore->text = "Highscore: " + common::ToText(h);
}

// Only the first call clears the lines; every call rewrites the reason and starts one more slide.
void MGameManager::GameOver(std::string whyFail) {
    if (!isGameOver) creator->DestroyAll();
    isGameOver = true;
    gameplayCanvas->gameObject().SetActive(false);
    gameOverCanvas->gameObject().SetActive(true);
    gameOverText->text = std::move(whyFail);
    StartRoutine(ShowPanel());
    Highscore();
}

void MGameManager::TargetPos() { targetPos = PlaceOf(*scene().Find("UICenter")); }

// Each slide moves the panel its own share of the remaining way every frame, so slides started by
// repeated calls add up; the panel stops within 0.1 of the target, not on it.
engine::Routine MGameManager::ShowPanel() {
    TargetPos();
    while (engine::Vector3::Distance(PlaceOf(*panel), targetPos) > kPanelArrivedWithin) {
        const engine::Vector3 p = PlaceOf(*panel);
        const float share = std::min(engine::Component::time().deltaTime * kPanelEasePerSecond, 1.0f);
        SetPlace(*panel, p + (targetPos - p) * share);
        co_await engine::NextFrame();
    }
}

void MGameManager::RestartGame() {
    isGameOver = false;
    engine().LoadScene(kRestartSceneIndex);
}

}  // namespace linedefence
