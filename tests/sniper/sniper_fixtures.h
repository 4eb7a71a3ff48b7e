#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/components/interface_events.h"
#include "engine/components/ui.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody2d.h"
#include "sniper/b_manager.h"
#include "sniper/bullet_control.h"
#include "tests/engine_fixture.h"

// Small scenes and the whole sniper scene for the sniper bullet's tests.
namespace sniper_test {

using engine::GameObject;
using engine::Scene;
using engine::Vector2;
using engine::Vector3;

// At this frame time every frame runs exactly one physics step.
inline constexpr float kStep = 0.02f;

struct RigTuning {
    float startBulletHealth = 100.0f;
    float velocity = 10.0f;
    float force = 4.0f;
    float mass = 0.1f;  // light: the forward push brings it to `velocity` within five steps
    float gravityScale = 0.0f;
};

// A bullet at the origin as the scene has it (a 2D body, a trigger box, a sprite, its sounds), with its
// in-play texts and health bar, and a manager with both canvases, the overlay, the result texts and
// an `info` object. Objects: "bullet", "inGameCanvas" (showScore, displayKills, displayHeadshots,
// healthBar, tutorial), "gameOverCanvas" (image, the six result texts, info), "BManager".
struct Rig {
    GameObject* bullet = nullptr;
    sniper::BulletControl* control = nullptr;
    engine::Rigidbody2D* body = nullptr;
    sniper::BManager* manager = nullptr;
};
Rig AddRig(Scene& scene, const RigTuning& tuning = {});

// A static trigger box with a tag, centred at `at`.
GameObject& AddZone(Scene& scene, const std::string& tag, Vector2 at, Vector2 size = {0.5f, 4.0f});

// The texts of a scene, by object name.
engine::Text& TextOf(Scene& scene, const std::string& name);
bool Shown(Scene& scene, const std::string& name);

// A small world around a rig: `build` adds what a test needs beside it.
struct RigWorld {
    explicit RigWorld(RigTuning tuning = {}, std::function<void(Scene&)> build = {});
    void Start() { world.Start(); }
    void Frames(int count) { world.Frames(count, kStep); }
    void Press() { input().QueuePointerDown({600, 300}); }
    void Release() { input().QueuePointerUp({600, 300}); }
    // Fires the bullet with a press and its release, a frame each.
    void Fire();

    engine::Input& input() { return world.engine->input(); }
    Scene& scene() { return world.scene(); }
    sniper::BulletControl& control() { return *scene().FindObjectOfType<sniper::BulletControl>(); }
    engine::Rigidbody2D& body() { return *scene().Find("bullet")->GetComponent<engine::Rigidbody2D>(); }
    sniper::BManager& manager() { return *scene().FindObjectOfType<sniper::BManager>(); }
    float overlayAlpha() {
        return scene().FindIncludingInactive("image")->GetComponent<engine::Image>()->color.a;
    }

    TestWorld world;
};

// The whole sniper scene, with its interface operated by the pointer and the prefs store in memory.
class SniperWorld {
public:
    SniperWorld();
    void Start(int width = 1280, int height = 720, bool mobile = false);
    void Frames(int count, float dt = 1.0f / 60.0f);
    void Press(Vector2 at = {640, 360});
    void Release(Vector2 at = {640, 360});
    // Presses and releases a control at its centre, a frame each.
    void Click(const std::string& name);
    // Plays until the attempt is over or `seconds` have passed, holding the pointer whenever `hold`
    // says so; true when the attempt ended.
    bool PlayUntilOver(float seconds, const std::function<bool(SniperWorld&)>& hold);

    engine::Engine& engine() { return *engine_; }
    Scene& scene() { return *engine_->activeScene(); }
    GameObject& Object(const std::string& name);
    sniper::BulletControl& bullet() { return *scene().FindObjectOfType<sniper::BulletControl>(); }
    sniper::BManager& manager() { return *scene().FindObjectOfType<sniper::BManager>(); }
    bool Shown(const std::string& name);

    std::vector<std::string> errors;
    int quits = 0;

private:
    engine::SceneRegistry registry_;
    engine::InterfaceEvents events_;
    std::unique_ptr<engine::Engine> engine_;
    bool held_ = false;
};

// A player who steers for the head of the nearest target ahead, or along the course's height, and
// leaves the barricades' heights alone: what a skilled player does.
bool SteerForHeads(SniperWorld& world);

}  // namespace sniper_test
