/*
 * Runs the quiz scene in a real engine inside the test process and lets a test operate it by
 * object name. Input is queued and then a frame is run to deliver it, so when a click or key press
 * returns, its effects can be checked. Start must come before everything else, as there is no
 * engine until then.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/components/interface_events.h"
#include "engine/components/ui.h"
#include "engine/core/engine.h"
#include "quiz/game.h"
#include "quiz/scene.h"
#include "quiz/ui.h"

// The quiz scene on a 1280x720 screen with its interface operated by the pointer, and the prefs
// store in memory.
class QuizWorld {
public:
    QuizWorld() { quiz::Register(registry_); }

    void Start(int screenWidth = 1280, int screenHeight = 720) {
        engine_ = std::make_unique<engine::Engine>(registry_);
        // The sink and the interface handler keep pointers into this object, so it must stay where
        // it is once started.
        engine_->log().SetSink([this](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Error) errors.emplace_back(message);
        });
        engine_->SetInterfaceHandler(&events_);
        engine_->input().SetScreenSize(screenWidth, screenHeight);
        engine_->LoadSceneNow("quiz");
        Frames(1);
    }

    engine::Engine& engine() { return *engine_; }
    engine::Scene& scene() { return *engine_->activeScene(); }
    quiz::Game& game() { return *scene().FindObjectOfType<quiz::Game>(); }
    quiz::UI& ui() { return *scene().FindObjectOfType<quiz::UI>(); }
    const std::string& entry() { return Field("resultDisplay").text; }

    void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) engine_->RunFrame(dt);
    }

    // Whether the named object (a canvas, the wrong-answer message) is shown.
    bool Shown(const std::string& name) {
        // A name that doesn't exist counts as not shown, so a misspelt one passes a check that
        // something is hidden.
        const engine::GameObject* object = scene().FindIncludingInactive(name);
        return object && object->ActiveInHierarchy();
    }

    // Works for hidden controls too: a click on one goes to whatever is shown at that place.
    engine::Vector2 CentreOf(const std::string& name) {
        const engine::ScreenRect rect = WidgetOf(name).Rect();
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }

    // Presses and releases the pointer on the centre of a control, a frame each.
    void Click(const std::string& name) { ClickAt(CentreOf(name)); }

    void ClickAt(engine::Vector2 point) {
        engine_->input().QueuePointerDown(point);
        Frames(1);
        engine_->input().QueuePointerUp(point);
        Frames(1);
    }

    void Tap(const std::vector<std::string>& names) {
        for (const std::string& name : names) Click(name);
    }

    void PressKey(engine::Key key) {
        engine_->input().QueueKey(key, true);
        Frames(1);
        engine_->input().QueueKey(key, false);
        Frames(1);
    }

    // Types the decimal digits of a non-negative number on the pad.
    void TypeOnPad(int number) {
        // 120 clicks key1, key2, key0. A minus sign would look for "key-" and throw.
        for (char digit : std::to_string(number)) Click(std::string("key") + digit);
    }

    std::vector<std::string> errors;

private:
    const engine::Widget& WidgetOf(const std::string& name) {
        const engine::GameObject* object = scene().FindIncludingInactive(name);
        if (!object) throw std::runtime_error("no object named " + name);
        return *object->GetComponent<engine::Widget>();
    }
    engine::InputField& Field(const std::string& name) {
        return *scene().FindIncludingInactive(name)->GetComponent<engine::InputField>();
    }

    engine::SceneRegistry registry_;
    engine::InterfaceEvents events_;
    // Declared last so that it is destroyed first, while the registry, the event handler and the
    // error list it was given still exist.
    std::unique_ptr<engine::Engine> engine_;
};
