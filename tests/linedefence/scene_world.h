#pragma once

#include <memory>
#include <string>

#include "app/pack.h"
#include "engine/components/camera.h"
#include "engine/components/interface_events.h"
#include "engine/core/engine.h"
#include "linedefence/creator.h"
#include "linedefence/m_game_manager.h"

// The pack's line-defence scene, back button included, in an engine of its own with the prefs
// store in memory, on a screen of the given size.
class SceneWorld {
public:
    explicit SceneWorld(int width = 1280, int height = 720, bool mobile = false) {
        app::RegisterPack(registry_);
        engine_ = std::make_unique<engine::Engine>(registry_);
        engine_->SetInterfaceHandler(&interface_);
        engine_->input().SetScreenSize(width, height);
        engine_->input().SetMobilePlatform(mobile);
        engine_->LoadSceneNow("linedefence");
    }

    engine::Engine& engine() { return *engine_; }
    engine::Scene& scene() { return *engine_->activeScene(); }
    linedefence::MGameManager& manager() { return *scene().FindObjectOfType<linedefence::MGameManager>(); }
    linedefence::Creator& creator() { return *scene().FindObjectOfType<linedefence::Creator>(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_->RunFrame(1.0f / 60.0f);
    }

    // A tap in the middle of the start screen, and the frames that start the game and the drawing.
    void Start() {
        const engine::Vector2 middle{static_cast<float>(engine_->input().ScreenWidth()) / 2.0f,
                                     static_cast<float>(engine_->input().ScreenHeight()) / 2.0f};
        engine_->input().QueuePointerDown(middle);
        engine_->input().QueuePointerUp(middle);
        Frames(2);
    }

    // Where a world point shows on the screen, in pixels from the bottom-left corner.
    engine::Vector2 ScreenPoint(engine::Vector2 world) {
        const engine::Vector3 screen =
            engine::Camera::Main(scene())->WorldToScreenPoint({world.x, world.y, 0.0f});
        return {screen.x, screen.y};
    }

private:
    engine::SceneRegistry registry_;
    engine::InterfaceEvents interface_;
    std::unique_ptr<engine::Engine> engine_;
};
