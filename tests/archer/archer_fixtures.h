#pragma once

#include <string>

#include "archer/bow_player.h"
#include "archer/enemy_bow.h"
#include "archer/health_system.h"
#include "archer/ui_controller.h"
#include "engine/components/camera.h"
#include "engine/physics/colliders2d.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/engine_fixture.h"

// Small scenes for the archer duel's tests.
namespace archer_test {

using engine::GameObject;
using engine::Scene;
using engine::Vector2;
using engine::Vector3;

// At this frame time every frame runs exactly one physics step.
inline constexpr float kStep = 0.02f;
inline constexpr float kGravity = 9.81f;

// A static floor whose top is at `top`.
GameObject& AddFloor(Scene& scene, float top = 0.0f);
// The main camera at (x, y, -10), orthographic.
engine::Camera& AddCamera(Scene& scene, Vector2 at = {}, float orthographicSize = 5.0f);
// An arrow template: a body with a box collider and the given tag.
GameObject& AddArrowTemplate(Scene& scene, const std::string& tag, float gravityScale);
// A dynamic 1x1 box with a tag.
engine::Rigidbody2D& AddCrate(Scene& scene, const std::string& name, const std::string& tag, Vector2 at);

// The player's side of a duel without physics: a "player" object, its "ragdoll", the "bow" with its
// BowPlayer and "line", and the "uiController" with its three canvases and two arrows texts, plus
// a camera and, unless asked otherwise, an EventSystem.
struct PlayerSide {
    GameObject* player = nullptr;
    GameObject* ragdoll = nullptr;
    archer::HealthSystem* health = nullptr;
    archer::BowPlayer* bow = nullptr;
    archer::UIController* ui = nullptr;
};
PlayerSide AddPlayerSide(Scene& scene, int numberOfArrows = 3, bool withEventSystem = true);

// An enemy archer at the origin, tagged "enemy", with health 100 and damages 50 / 20, shooting at
// `target`. Its children in hierarchy order: "bow" (with a sprite), "tunic" (a sprite), "bowArm"
// (holding "arm"), "origin", "ragdollArm" (a sprite that shows at death).
struct EnemySide {
    GameObject* enemy = nullptr;
    archer::HealthSystem* health = nullptr;
    archer::EnemyBow* bow = nullptr;
};
EnemySide AddEnemySide(Scene& scene, GameObject& target);

template <class T>
T* Find(Scene& scene, const std::string& path) {
    GameObject* object = scene.FindIncludingInactive(path);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace archer_test
