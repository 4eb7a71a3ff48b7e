#pragma once

#include <string>
#include <vector>

#include "engine/components/ui.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace linedefence {

class Creator;

// A game of line defence: it places the first enemies, adds one at a set interval, ends the game
// when more than five live, counts the removed enemies and keeps the best count in the prefs
// store. The end is a flag, not a halt: enemies and the clock go on, and every further end
// condition rewrites the reason and speeds up the end panel's slide.
class MGameManager : public engine::Component {
public:
    static constexpr int kMaxLivingEnemies = 5;

    int numberOfInitialEnemys = 0;                         // enemies placed before the first frame
    float timeToInstantiateEachEnemy = 0.0f;               // seconds between two added enemies
    std::vector<engine::Ref<engine::GameObject>> Prefabs;  // the four enemy templates
    engine::Ref<engine::Canvas> gameplayCanvas;            // score, line budget and time during play
    engine::Ref<engine::Canvas> gameOverCanvas;            // the end screen
    engine::Ref<engine::GameObject> panel;                 // the end screen's panel, sliding to "UICenter"
    engine::Ref<engine::Text> gameOverText;                // the reason of the end
    int enemyCount = 0;                                    // enemies alive
    bool isGameOver = false;
    engine::Ref<engine::Text> showScore;      // the score during play
    engine::Ref<engine::Text> finalScore;     // the end screen's score line
    engine::Ref<engine::Text> showHighscore;  // the end screen's high-score line

    void OnCreate() override;
    void OnStart() override;
    void OnStep() override;

    void GameOver(std::string whyFail);
    void Score();
    void Highscore();
    void RestartGame();

private:
    void InstantiateOverTime();
    void MaxEnemysAllow(int max);
    void TargetPos();
    engine::Routine ShowPanel();
    void Spawn(int prefabIndex, engine::Vector3 position);

    engine::Ref<Creator> creator;
    float time = 0.0f;  // physics time since the last added enemy
    int score = 0;      // enemies removed
    engine::Vector3 targetPos;
};

}  // namespace linedefence
