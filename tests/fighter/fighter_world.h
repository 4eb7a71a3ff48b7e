#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/components/interface_events.h"
#include "engine/components/ui.h"
#include "engine/core/engine.h"
#include "engine/physics/colliders2d.h"
#include "fighter/enemy.h"
#include "fighter/fighter.h"
#include "fighter/manager.h"
#include "fighter/scene.h"
#include "fighter/spawn_pace.h"
#include "fighter/spawner.h"
#include "shell/back_button.h"

// The fighter's scene in an engine of its own at 60 frames per second, with the pack's back button,
// its log captured, its interface operated by the pointer and the prefs store in memory.
class FighterWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // `table` is the build table of the scene "fighter"; the scene "other" stands for any other scene.
    explicit FighterWorld(std::vector<std::string> table = {"fighter"}, int screenWidth = 1280,
                          int screenHeight = 720, bool mobile = false) {
        registry_.Add("fighter", fighter::BuildScene, std::move(table));
        registry_.Add("other", [](engine::Scene& scene) { scene.CreateObject("otherScene"); });
        registry_.SetPackTable({"other", "fighter"});
        registry_.SetFinisher(shell::AddBackButton);
        registry_.AddOperation("Manager.StartGame", &fighter::Manager::StartGame);
        engine_ = std::make_unique<engine::Engine>(registry_);
        engine_->log().SetSink([this](engine::LogLevel level, std::string_view message) {
            log.push_back((level == engine::LogLevel::Error ? "error: " : "") + std::string(message));
        });
        engine_->SetInterfaceHandler(&interface_);
        engine_->SetQuitHandler([this](engine::Engine&) { quits += 1; });
        engine_->input().SetScreenSize(screenWidth, screenHeight);
        engine_->input().SetMobilePlatform(mobile);
        engine_->LoadSceneNow("fighter");
        Frames(1);
    }

    engine::Engine& engine() { return *engine_; }
    engine::Scene& scene() { return *engine_->activeScene(); }
    engine::Time& time() { return engine_->time(); }
    engine::Input& input() { return engine_->input(); }
    fighter::Manager& manager() { return *scene().FindObjectOfType<fighter::Manager>(true); }
    fighter::Fighter& fighter() { return *scene().FindObjectOfType<fighter::Fighter>(true); }
    fighter::Spawner& spawner() { return *scene().FindObjectOfType<fighter::Spawner>(true); }
    engine::Camera& camera() { return *engine::Camera::Main(scene()); }

    engine::GameObject& Object(const std::string& name) {
        engine::GameObject* object = scene().FindIncludingInactive(name);
        if (!object) throw std::runtime_error("no object named " + name);
        return *object;
    }
    bool Shown(const std::string& name) { return Object(name).ActiveInHierarchy(); }
    const engine::Text& TextOf(const std::string& name) { return *Object(name).GetComponent<engine::Text>(); }

    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) engine_->RunFrame(dt);
    }
    // Frames until the scaled clock has run `seconds` further, or as many frames as that takes at
    // normal speed when time stops on the way.
    void RunFor(double seconds) {
        const double until = time().time + seconds;
        const int most = static_cast<int>(seconds / kFrame) + 2;
        for (int frame = 0; frame < most && time().time < until - 1e-9; ++frame) Frames(1);
    }

    // Play without releases of the spawner's own: the enemies are the test's.
    void StartQuietMatch() {
        manager().StartGame();
        spawner().SetEnabled(false);
        spawner().GetComponent<fighter::SpawnPace>()->SetEnabled(false);
    }
    // Holds the fighter still, hands on the x axis, so contacts land where a test puts them.
    void HoldFighterStill() {
        fighter().rotSpeed = 0.0f;
        fighter().gameObject().SetLocalEulerAngles({0, 0, 0});
    }

    // A clone of the enemy template at `at`, activated as the spawner does.
    engine::GameObject& Release(engine::Vector3 at) {
        engine::GameObject& enemy = scene().Instantiate(Object("enemy"), at, engine::Quaternion::Identity());
        enemy.SetActive(true);
        return enemy;
    }
    // The live, active enemies, the template aside.
    std::vector<engine::GameObject*> Enemies() {
        std::vector<engine::GameObject*> found;
        for (const auto& object : scene().objects()) {
            if (object->CompareTag("enemy") && object->Alive() && object->ActiveInHierarchy())
                found.push_back(object);
        }
        return found;
    }

    // A press and its release on the middle of a control, a frame each.
    void Click(const std::string& control) {
        const engine::ScreenRect rect = Object(control).GetComponent<engine::Widget>()->Rect();
        const engine::Vector2 middle{rect.x + rect.width / 2, rect.y + rect.height / 2};
        input().QueuePointerDown(middle);
        Frames(1);
        input().QueuePointerUp(middle);
        Frames(1);
    }
    void PressKey(engine::Key key) {
        input().QueueKey(key, true);
        Frames(1);
        input().QueueKey(key, false);
        Frames(1);
    }

    std::vector<std::string> log;
    int quits = 0;

private:
    engine::SceneRegistry registry_;
    engine::InterfaceEvents interface_;
    std::unique_ptr<engine::Engine> engine_;
};
