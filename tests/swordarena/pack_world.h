#pragma once

#include <memory>
#include <string>

#include "app/pack.h"
#include "engine/components/interface_events.h"
#include "engine/components/ui.h"
#include "engine/core/engine.h"

// The sword arena as the pack opens it (back button included), or another scene of the pack, in an
// engine of its own at 60 frames per second, at a screen size and on a platform of the test's
// choice, its interface operated by the pointer.
class PackWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    PackWorld(int width = 1280, int height = 720, bool mobile = false,
              const std::string& start = "swordarena") {
        app::RegisterPack(registry_);
        engine_ = std::make_unique<engine::Engine>(registry_);
        engine_->SetInterfaceHandler(&interface_);
        engine_->input().SetScreenSize(width, height);
        engine_->input().SetMobilePlatform(mobile);
        engine_->LoadSceneNow(start);
    }

    engine::Engine& engine() { return *engine_; }
    engine::Input& input() { return engine_->input(); }
    engine::Scene& scene() { return *engine_->activeScene(); }
    engine::GameObject& Object(const std::string& path) { return *scene().FindIncludingInactive(path); }
    bool Shown(const std::string& path) { return Object(path).ActiveInHierarchy(); }
    template <class T>
    T& Widget(const std::string& path) {
        return *Object(path).GetComponent<T>();
    }
    std::string TextOf(const std::string& path) { return Widget<engine::Text>(path).text; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_->RunFrame(kFrame);
    }
    void RunSeconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    // A press and its release on the middle of a control, a frame each.
    void Click(const std::string& control) {
        const engine::ScreenRect rect = Widget<engine::Widget>(control).Rect();
        const engine::Vector2 middle{rect.x + rect.width / 2, rect.y + rect.height / 2};
        input().QueuePointerDown(middle);
        Frames(1);
        input().QueuePointerUp(middle);
        Frames(2);
    }

private:
    engine::SceneRegistry registry_;
    engine::InterfaceEvents interface_;
    std::unique_ptr<engine::Engine> engine_;
};
