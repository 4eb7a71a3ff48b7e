#pragma once

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "linedefence/creator.h"
#include "linedefence/m_game_manager.h"
#include "linedefence/pad_cursor.h"
#include "linedefence/time_limited.h"

// The pieces the line-defence scene is built from, as a scene editor would lay them out. Lengths
// are world units; the field is centred on the origin, where the first enemies appear.
namespace linedefence::parts {

// Inside the walls: enemies are added up to 2.5 to each side and from 3 below to 4 above the centre.
inline constexpr engine::Vector2 kFieldSize{7.2f, 10.0f};
inline constexpr float kWallThickness = 0.3f;

struct EnemyKind {
    const char* name;
    engine::Color moving;
    engine::Color still;
    float radius;
    engine::Vector2 startVelocity;  // what every enemy of the kind starts with
};

struct EnemyTuning {
    float mass;
    int enemyVelocity;
    float timeToDestroy;
};

struct LineTuning {
    int maxPoints;
    int maxObjects;
    float timeToDestroy;
};

// The world.
void AddCamera(engine::Scene& scene);
void AddField(engine::Scene& scene);
engine::GameObject& AddLineTemplate(engine::Scene& scene);
// The pad's drawing cursor: a dot in the line's colour, hidden until the right stick moves it.
PadCursor& AddPadCursor(engine::Scene& scene);
std::vector<engine::Ref<engine::GameObject>> AddEnemyTemplates(engine::Scene& scene,
                                                               const std::vector<EnemyKind>& kinds,
                                                               const EnemyTuning& tuning);

// The screens.
struct Hud {
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Text> showPoints;
    engine::Ref<engine::Text> lineRewardText;
    engine::Ref<engine::Text> showTime;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> showScore;
};
Hud AddGameplayCanvas(engine::Scene& scene);
struct StartCanvas {
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Text> howToPlay;
    engine::Ref<engine::Text> startHint;
};
StartCanvas AddStartCanvas(engine::Scene& scene);
// Fills in the manager's end screen: canvas, panel, reason, score and high-score lines, restart.
void AddGameOverCanvas(engine::Scene& scene, MGameManager& manager);

}  // namespace linedefence::parts
