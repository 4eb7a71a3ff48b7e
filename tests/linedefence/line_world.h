#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/components/interface_events.h"
#include "engine/components/renderers.h"
#include "engine/components/ui.h"
#include "engine/core/engine.h"
#include "engine/physics/colliders2d.h"
#include "linedefence/creator.h"
#include "linedefence/enemy_moviment.h"
#include "linedefence/m_game_manager.h"
#include "linedefence/maker.h"
#include "linedefence/time_limited.h"

namespace ld_test {

using engine::Vector2;

// At this frame time every frame runs exactly one physics step.
inline constexpr float kStep = 0.02f;

// The scene-set values of the small scene below. By default nothing happens on its own: no enemy
// arrives, lines and time last, and the budget is 100 frames of drawing.
struct Setup {
    int maxPoints = 100;
    int maxObjects = 1000;
    float lineLifetime = 1000.0f;  // the Creator's timeToDestroy
    bool destroyImediately = false;
    bool infiniteLine = false;
    int numberOfInitialEnemys = 0;
    float timeToInstantiateEachEnemy = 1000.0f;
    float maxTime = 1000.0f;
    float timeReward = 5.0f;
    float enemyTimeToDestroy = 2.0f;
};

// The line template's own collider points, which a line keeps until it has two points.
inline const std::vector<Vector2> kTemplatePoints = {{-0.5f, 0.0f}, {0.5f, 0.0f}};
inline const engine::Color kMoving{0.2f, 0.4f, 1.0f, 1.0f};
inline const engine::Color kStill{1.0f, 1.0f, 1.0f, 1.0f};

// A small line-defence scene, "field", in an engine of its own on a 1280x720 screen with the prefs
// store in memory: a camera of orthographic size 5 at the origin, the Creator and its line template,
// the manager with four enemy templates (round bodies without gravity that pass through one
// another and are never pushed), the timer, and the texts and canvases they show. Its build table
// is {"launcher", "field"}, so that index 1 loads it again.
class World {
public:
    explicit World(Setup setup = {});

    engine::Engine& engine() { return *engine_; }
    engine::Scene& scene() { return *engine_->activeScene(); }
    linedefence::Creator& creator() { return *scene().FindObjectOfType<linedefence::Creator>(); }
    linedefence::MGameManager& manager() { return *scene().FindObjectOfType<linedefence::MGameManager>(); }
    linedefence::TimeLimited& timer() { return *scene().FindObjectOfType<linedefence::TimeLimited>(); }
    engine::Text& Text(const std::string& name) {
        return *scene().FindIncludingInactive(name)->GetComponent<engine::Text>();
    }
    bool Shown(const std::string& name) { return scene().FindIncludingInactive(name)->ActiveInHierarchy(); }

    void Frames(int count = 1);

    // The primary pointer at a world point, taking effect in the next frame.
    void Press(Vector2 at);
    void Move(Vector2 to);
    void Release(Vector2 at);
    // A press, a move to each point in turn and a release, a frame each.
    void Stroke(const std::vector<Vector2>& points);

    // The lines present, oldest first.
    std::vector<linedefence::Maker*> Lines();
    int LinesMade() const { return *linesMade_; }
    static std::vector<Vector2> RendererPoints(const linedefence::Maker& line);
    static std::vector<Vector2> ColliderPoints(const linedefence::Maker& line);

    // A still enemy, a clone of the first template, at a place.
    engine::GameObject& AddEnemy(Vector2 at);
    std::vector<linedefence::EnemyMoviment*> Enemies() {
        return scene().FindObjectsOfType<linedefence::EnemyMoviment>();
    }

    std::vector<std::string> log;    // information lines
    std::vector<std::string> loads;  // scenes loaded after the first

private:
    void Build(engine::Scene& scene);
    Vector2 ScreenPoint(Vector2 world);

    Setup setup_;
    std::shared_ptr<int> linesMade_;  // lines made from the template, in every load
    engine::SceneRegistry registry_;
    engine::InterfaceEvents interface_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace ld_test
