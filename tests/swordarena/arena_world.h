#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "platform/floating_text/floating_text.h"
#include "swordarena/enemy.h"
#include "swordarena/stats.h"

// A small arena for the components' tests, in an engine of its own at 60 frames per second with
// one physics step per frame: the scene's floating texts, collision layers, floor and walls, its
// target at the middle and its enemy template, and whatever the test adds. The statistics are the
// test's own, shared by every component of the arena.
class ArenaWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit ArenaWorld(std::function<void(ArenaWorld&, engine::Scene&)> build = {});

    engine::Engine& engine() { return *engine_; }
    engine::Scene& scene() { return *engine_->activeScene(); }
    engine::Time& time() { return engine_->time(); }
    void Frames(int count);

    // A clone of the enemy template, not yet started (it starts in the next frame), without a
    // target unless given one.
    swordarena::Enemy& AddEnemy(engine::Vector3 at, engine::GameObject* target = nullptr);
    std::vector<swordarena::Enemy*> Enemies() { return scene().FindObjectsOfType<swordarena::Enemy>(); }

    struct ShownText {
        std::string text;
        engine::Vector3 position;
        engine::Color color;  // tells the style
        bool icon = false;
        engine::Color iconColor;
    };
    // The floating texts showing now, in the order they were first made.
    std::vector<ShownText> Texts();

    // Loads a scene with nothing in it: the arena unloads.
    void Unload();

    std::shared_ptr<swordarena::Stats> stats = std::make_shared<swordarena::Stats>();
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> enemyTemplate;

private:
    engine::SceneRegistry registry_;
    std::unique_ptr<engine::Engine> engine_;
};
