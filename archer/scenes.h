#pragma once

namespace engine {
class Scene;
class SceneRegistry;
}  // namespace engine

namespace archer {

// The two levels of the duel, "archer" and "archer2", with their build table
// {"launcher", "archer", "archer2"}, the operations their controls call, and the bot that plays them.
void Register(engine::SceneRegistry& registry);

void BuildFirstLevel(engine::Scene& scene);
void BuildSecondLevel(engine::Scene& scene);

}  // namespace archer
