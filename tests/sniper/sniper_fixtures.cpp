/*
 * Builds two kinds of test world for the sniper bullet: a rig of one bullet, a manager and two
 * canvases wired by hand, and the whole "sniper" scene run by an engine. RigWorld hands AddRig to
 * its TestWorld as part of the scene builder, so the rig is there before `build` adds to it.
 * SniperWorld has no engine until Start, which must come before its other calls. Input is queued
 * and then carried by a frame, so the helpers that fire and click run one after each press and
 * release. SteerForHeads is a policy to pass to PlayUntilOver as `hold`.
 */
#include "sniper_fixtures.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "app/pack.h"
#include "engine/components/audio_source.h"
#include "engine/components/renderers.h"
#include "engine/components/ui_build.h"
#include "engine/physics/colliders2d.h"
#include "engine/physics/physics2d.h"
#include "sniper/scene.h"
#include "sniper/target_figure.h"

namespace sniper_test {

namespace {

engine::Ref<engine::AudioSource> AddSound(Scene& scene, GameObject& bullet, const char* name) {
    return scene.CreateObject(name, &bullet).AddComponent<engine::AudioSource>();
}

engine::Ref<engine::Text> AddLine(Scene& scene, GameObject& canvas, const char* name, const char* text) {
    return engine::AddText(scene, canvas, name, text, {});
}

}  // namespace

Rig AddRig(Scene& scene, const RigTuning& tuning) {
    Rig rig;
    // With the scene's gravity at zero, a tuned gravityScale adds no fall until a test sets a
    // gravity again.
    scene.System<engine::Physics2D>().SetGravity({0, 0});
    GameObject& bullet = scene.CreateObject("bullet");
    bullet.SetTag("Player");
    auto& body = bullet.AddComponent<engine::Rigidbody2D>();
    body.SetMass(tuning.mass);
    body.SetGravityScale(tuning.gravityScale);
    body.SetFreezeRotation(true);
    auto& box = bullet.AddComponent<engine::BoxCollider2D>();
    box.SetSize({0.8f, 0.24f});
    box.SetTrigger(true);
    bullet.AddComponent<engine::SpriteRenderer>();
    auto& control = bullet.AddComponent<sniper::BulletControl>();
    control.startBulletHealth = tuning.startBulletHealth;
    control.velocity = tuning.velocity;
    control.force = tuning.force;
    control.sniperSound = AddSound(scene, bullet, "sniperSound");
    control.bodySound = AddSound(scene, bullet, "bodySound");
    control.barricadeSound = AddSound(scene, bullet, "barricadeSound");

    auto& manager = scene.CreateObject("BManager").AddComponent<sniper::BManager>();
    GameObject& inGame = engine::AddCanvas(scene, "inGameCanvas").gameObject();
    manager.inGameCanvas = *inGame.GetComponent<engine::Canvas>();
    control.healthBar = engine::AddImage(scene, inGame, "healthBar", {}, engine::Color::Red());
    control.showScore = AddLine(scene, inGame, "showScore", "0");
    control.displayKills = AddLine(scene, inGame, "displayKills", "Kills: 0");
    control.displayHeadshots = AddLine(scene, inGame, "displayHeadshots", "Headshoots: 0");
    control.tutorial = AddLine(scene, inGame, "tutorial", "Tap to fire");

    GameObject& over = engine::AddCanvas(scene, "gameOverCanvas", 5).gameObject();
    manager.gameOverCanvas = *over.GetComponent<engine::Canvas>();
    manager.image = engine::AddImage(scene, over, "image", {}, engine::Color::White());
    manager.score = AddLine(scene, over, "score", "");
    manager.kills = AddLine(scene, over, "kills", "");
    manager.headshoots = AddLine(scene, over, "headshoots", "");
    manager.scoreBest = AddLine(scene, over, "scoreBest", "");
    manager.killsBest = AddLine(scene, over, "killsBest", "");
    manager.headshootBest = AddLine(scene, over, "headshootBest", "");
    manager.info = scene.CreateObject("info", &over);

    // Plain pointers to what the scene owns, so a Rig must not outlive its scene.
    rig.bullet = &bullet;
    rig.control = &control;
    rig.body = &body;
    rig.manager = &manager;
    return rig;
}

// The tag doubles as the object's name, so zones with equal tags can't be told apart by name; keep
// the returned reference.
GameObject& AddZone(Scene& scene, const std::string& tag, Vector2 at, Vector2 size) {
    GameObject& zone = scene.CreateObject(tag);
    zone.SetTag(tag);
    zone.SetPosition({at.x, at.y, 0});
    auto& box = zone.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetTrigger(true);
    return zone;
}

// Searches inactive objects too, so the result texts can be read while their canvas is hidden. The
// name must belong to an object that has a Text.
engine::Text& TextOf(Scene& scene, const std::string& name) {
    GameObject* object = scene.FindIncludingInactive(name);
    if (!object) throw std::runtime_error("no object named " + name);
    return *object->GetComponent<engine::Text>();
}

// An object under an inactive canvas counts as not shown, and so does a name the scene doesn't
// have.
bool Shown(Scene& scene, const std::string& name) {
    const GameObject* object = scene.FindIncludingInactive(name);
    return object && object->ActiveInHierarchy();
}

// The builder holds copies of both arguments, so it can run after the constructor has returned.
RigWorld::RigWorld(RigTuning tuning, std::function<void(Scene&)> build)
    : world([tuning, build](Scene& scene) {
          AddRig(scene, tuning);
          if (build) build(scene);
      }) {}

// Takes two frames of kStep, so 0.04 s of play have passed on return.
void RigWorld::Fire() {
    Press();
    Frames(1);
    Release();
    Frames(1);
}

SniperWorld::SniperWorld() { app::RegisterPack(registry_); }

void SniperWorld::Start(int width, int height, bool mobile) {
    engine_ = std::make_unique<engine::Engine>(registry_);
    // Set before the scene loads, so errors logged during the load are collected too. The message
    // is a view, hence the copy into a string.
    engine_->log().SetSink([this](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Error) errors.emplace_back(message);
    });
    engine_->SetInterfaceHandler(&events_);
    engine_->SetQuitHandler([this](engine::Engine&) { ++quits; });
    // A fixed seed, set ahead of the load, makes the engine's random draws repeat from run to run.
    engine_->random().Seed(7);
    engine_->input().SetScreenSize(width, height);
    engine_->input().SetMobilePlatform(mobile);
    engine_->LoadSceneNow("sniper");
    Frames(1);
}

void SniperWorld::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) engine_->RunFrame(dt);
}

void SniperWorld::Press(Vector2 at) { engine_->input().QueuePointerDown(at); }
void SniperWorld::Release(Vector2 at) { engine_->input().QueuePointerUp(at); }

// The centre is worked out once, so the release lands where the press did even if the widget moves
// in between: x 100 and width 80 give 140 for both.
void SniperWorld::Click(const std::string& name) {
    const engine::ScreenRect rect = Object(name).GetComponent<engine::Widget>()->Rect();
    const Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
    Press(centre);
    Frames(1);
    Release(centre);
    Frames(1);
}

// Counts in frames of the default 1/60 s, so 10 seconds allow 600 frames; an attempt already over
// runs none.
bool SniperWorld::PlayUntilOver(float seconds, const std::function<bool(SniperWorld&)>& hold) {
    const int frames = static_cast<int>(seconds * 60.0f);
    for (int frame = 0; frame < frames && !bullet().isGameOver; ++frame) {
        const bool wanted = hold(*this);
        // Only a change of `wanted` queues input. held_ outlives the call, so a later call knows
        // the pointer is still down.
        if (wanted && !held_) Press();
        if (!wanted && held_) Release();
        held_ = wanted;
        Frames(1);
    }
    return bullet().isGameOver;
}

GameObject& SniperWorld::Object(const std::string& name) {
    GameObject* object = scene().FindIncludingInactive(name);
    if (!object) throw std::runtime_error("no object named " + name);
    return *object;
}

// The qualifier is needed: inside the class, plain Shown finds this one-argument member.
bool SniperWorld::Shown(const std::string& name) { return sniper_test::Shown(scene(), name); }

bool SteerForHeads(SniperWorld& world) {
    constexpr float kLookAhead = 12.0f;
    constexpr float kReaction = 0.3f;  // seconds of the bullet's vertical speed the player reads ahead
    const GameObject& bullet = world.Object("bullet");
    const Vector3 at = bullet.position();
    // The height to fly at when no head qualifies.
    float target = 5.0f;
    float nearest = std::numeric_limits<float>::max();
    for (const auto& object : world.scene().objects()) {
        if (!object->ActiveInHierarchy() || !object->CompareTag("head")) continue;
        const float ahead = object->position().x - at.x;
        // Skips heads level with the bullet or behind it, too far ahead, or no nearer than the
        // best so far.
        if (ahead < 0.2f || ahead > kLookAhead || ahead >= nearest) continue;
        const auto* figure = object->GetComponentInParent<sniper::TargetFigure>();
        // A knocked figure's head is passed over; a head without a figure still counts.
        if (figure && figure->Knocked()) continue;
        nearest = ahead;
        target = object->position().y;
    }
    // At height 4 and rising at 2, the bullet is expected at 4.6, below a target of 5, so the
    // pointer is held; rising at 4 gives 5.2 and lets go.
    const float upward = bullet.GetComponent<engine::Rigidbody2D>()->velocity().y;
    return at.y + upward * kReaction < target;
}

}  // namespace sniper_test
