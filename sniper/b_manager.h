#pragma once

#include <string>

#include "engine/components/ui.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace sniper {

class BulletControl;

// The sniper scene's interface: the in-play canvas until the attempt ends, then the game-over screen,
// which darkens and shows the attempt's score, kills and head shots beside the stored bests before
// the restart control appears.
class BManager : public engine::Component {
public:
    engine::Ref<engine::Canvas> inGameCanvas;
    engine::Ref<engine::Canvas> gameOverCanvas;
    engine::Ref<engine::GameObject> info;  // shown only after the results
    engine::Ref<engine::Text> score;
    engine::Ref<engine::Text> kills;
    engine::Ref<engine::Text> headshoots;
    engine::Ref<engine::Text> scoreBest;
    engine::Ref<engine::Text> killsBest;
    engine::Ref<engine::Text> headshootBest;
    engine::Ref<engine::Image> image;  // the full-screen overlay that darkens

    void OnCreate() override;
    void OnStart() override;

    void GameOverUI();
    // The game-over screen's control.
    void Restart();
    void Best(const std::string& key, const std::string& name, int score, engine::Text& scoreText,
              engine::Text& bestScoreText);

private:
    engine::Routine fade();

    engine::Ref<BulletControl> bullet;
};

}  // namespace sniper
