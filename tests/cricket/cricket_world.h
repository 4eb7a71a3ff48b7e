#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cricket/bowlerscript.h"
#include "cricket/game_manager.h"
#include "cricket/player_script.h"
#include "cricket/scene.h"
#include "cricket/time_manager.h"
#include "engine/components/camera.h"
#include "engine/components/interface_events.h"
#include "engine/components/ui.h"
#include "engine/core/engine.h"
#include "platform/floating_text/floating_text.h"
#include "platform/floating_text/floating_text_display.h"
#include "platform/rate_popup.h"

// The cricket scene in an engine of its own at 60 frames per second, with its log captured and its
// interface operated by the pointer. Each world starts a new run of the application.
class CricketWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    CricketWorld() {
        cricket::Register(registry_);
        platform::RatePopup::StartNewRun();
        engine_ = std::make_unique<engine::Engine>(registry_);
        engine_->log().SetSink([this](engine::LogLevel level, std::string_view message) {
            log.push_back((level == engine::LogLevel::Error ? "error: " : "") + std::string(message));
        });
        engine_->SetInterfaceHandler(&interface_);
        engine_->LoadSceneNow("cricket");
    }

    engine::Engine& engine() { return *engine_; }
    engine::Scene& scene() { return *engine_->activeScene(); }
    engine::Time& time() { return engine_->time(); }
    cricket::gameManager& manager() { return *scene().FindObjectOfType<cricket::gameManager>(); }
    cricket::bowlerscript& bowler() { return *scene().FindObjectOfType<cricket::bowlerscript>(); }
    cricket::playerScript& batsman() { return *scene().FindObjectOfType<cricket::playerScript>(); }
    cricket::TimeManager& slowMotion() { return *scene().FindObjectOfType<cricket::TimeManager>(); }
    engine::GameObject& Object(const std::string& name) { return *scene().FindIncludingInactive(name); }
    bool Shown(const std::string& name) { return Object(name).ActiveInHierarchy(); }
    bool Swinging() { return Object("Player").GetComponent<engine::Animator>()->GetBool("strike"); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_->RunFrame(kFrame);
    }
    // Runs frames until the scaled clock has reached `seconds` since start-up.
    void RunUntilScaledTime(double seconds) {
        while (time().time < seconds) Frames(1);
    }

    // A press and its release somewhere on the field, away from every control.
    void Tap() {
        engine_->input().QueuePointerDown({200.0f, 300.0f});
        Frames(1);
        engine_->input().QueuePointerUp({200.0f, 300.0f});
    }

    // A press and its release on the middle of a control, a frame each.
    void Click(const std::string& control) {
        const engine::ScreenRect rect = Object(control).GetComponent<engine::Widget>()->Rect();
        const engine::Vector2 middle{rect.x + rect.width / 2, rect.y + rect.height / 2};
        engine_->input().QueuePointerDown(middle);
        Frames(1);
        engine_->input().QueuePointerUp(middle);
        Frames(1);
    }

    // The ball in play: the newest live clone tagged "ball"; nullptr when there is none.
    engine::GameObject* LiveBall() {
        engine::GameObject* newest = nullptr;
        for (const auto& object : scene().objects()) {
            if (object->CompareTag("ball") && object->Alive() && object->ActiveInHierarchy()) newest = object;
        }
        return newest;
    }

    // Frames until a ball is released, at most `limit`; the frames run, or -1 if none came.
    int RunUntilRelease(int limit = 600) {
        const int before = bowler().BallThrowCount;
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (bowler().BallThrowCount != before) return frame;
        }
        return -1;
    }

    struct ShownText {
        std::string text;
        engine::Vector3 position;
        float height;  // tells the style
    };
    std::vector<ShownText> Texts() {
        std::vector<ShownText> texts;
        for (platform::FloatingText* text : scene().FindObjectsOfType<platform::FloatingText>()) {
            if (text->Showing())
                texts.push_back({text->text(), text->gameObject().position(), text->label->height});
        }
        return texts;
    }
    // Whether a world point is drawn inside the screen, in front of the main camera.
    bool InView(engine::Vector3 point) {
        const engine::Vector3 screen = engine::Camera::Main(scene())->WorldToScreenPoint(point);
        const auto& in = engine_->input();
        return screen.z > 0 && screen.x >= 0 && screen.y >= 0 &&
               screen.x <= static_cast<float>(in.ScreenWidth()) &&
               screen.y <= static_cast<float>(in.ScreenHeight());
    }
    std::vector<engine::GameObject*> ObjectsNamed(std::string_view name) {
        std::vector<engine::GameObject*> found;
        for (const auto& object : scene().objects()) {
            if (object->name() == name && object->ActiveInHierarchy()) found.push_back(object);
        }
        return found;
    }

    std::vector<std::string> log;

private:
    engine::SceneRegistry registry_;
    engine::InterfaceEvents interface_;
    std::unique_ptr<engine::Engine> engine_;
};
