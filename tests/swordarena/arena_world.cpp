/*
 * Sets up an engine with two scenes, "arena" and "empty", and loads the first in the constructor,
 * so a test starts with a loaded arena. The scene builder fills in `target` and `enemyTemplate`,
 * and AddEnemy clones the latter.
 */
#include "arena_world.h"

#include <utility>

#include "engine/components/renderers.h"
#include "swordarena/scene_parts.h"

ArenaWorld::ArenaWorld(std::function<void(ArenaWorld&, engine::Scene&)> build) {
    registry_.Add("arena", [this, build = std::move(build)](engine::Scene& scene) {
        swordarena::parts::AddFloatingTexts(scene);
        swordarena::parts::SetUpGravity(scene);
        swordarena::parts::SetUpCollisionLayers(scene);
        swordarena::parts::AddArena(scene);
        target = swordarena::parts::AddTarget(scene);
        enemyTemplate = swordarena::parts::AddEnemyTemplate(scene, stats);
        // Runs last, so a test's own additions can already use the target and the enemy template.
        if (build) build(*this, scene);
    });
    registry_.Add("empty", [](engine::Scene&) {});
    engine_ = std::make_unique<engine::Engine>(registry_);
    // Equal to the time each RunFrame gets, which is what pairs one physics step with each frame.
    engine_->time().fixedDeltaTime = kFrame;
    engine_->LoadSceneNow("arena");
}

void ArenaWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) engine_->RunFrame(kFrame);
}

swordarena::Enemy& ArenaWorld::AddEnemy(engine::Vector3 at, engine::GameObject* towards) {
    engine::GameObject& clone = scene().Instantiate(*enemyTemplate, at, engine::Quaternion::Identity());
    auto& enemy = *clone.GetComponent<swordarena::Enemy>();
    if (towards) enemy.SetTarget(towards);
    return enemy;
}

std::vector<ArenaWorld::ShownText> ArenaWorld::Texts() {
    std::vector<ShownText> shown;
    for (platform::FloatingText* text : scene().FindObjectsOfType<platform::FloatingText>()) {
        if (!text->Showing()) continue;
        const engine::SpriteRenderer* icon = text->icon.Get();
        // A text without an icon, or with its icon disabled, reports no icon and a default colour.
        const bool withIcon = icon && icon->enabled();
        shown.push_back({text->text(), text->gameObject().position(), text->label->color, withIcon,
                         withIcon ? icon->color : engine::Color{}});
    }
    return shown;
}

void ArenaWorld::Unload() { engine_->LoadSceneNow("empty"); }
