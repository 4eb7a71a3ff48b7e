/*
 * Builds a scene around a component that counts frames into a text and logs from a routine.
 * BuildFixture creates the objects and hands the component its text; the button and the registered
 * operations change the same `frames` count that OnFrame shows.
 */
#include "app/fixture_scene.h"

#include "common/number_text.h"
#include "engine/components/camera.h"
#include "engine/components/ui_build.h"
#include "engine/core/engine.h"

namespace fixture {

void Ticker::OnStart() { StartRoutine(LogEverySecond()); }

void Ticker::OnFrame() {
    frames += 1;
    // Nothing sets the colour back, so the text stays yellow even after a Reset.
    if (input().PointerWentDown()) counterText->color = {1.0f, 0.9f, 0.1f, 1.0f};
    counterText->text = "Frames: " + common::ToText(frames);
}

// OnFrame adds before it writes the text, so the next one after a reset shows 1, not 0.
void Ticker::Reset() { frames = 0; }

void Ticker::Add(int amount) { frames += amount; }

engine::Routine Ticker::LogEverySecond() {
    // The loop has no end of its own, and the wait comes first: "second 1" is logged after one
    // second, not at the start.
    for (int second = 1;; ++second) {
        co_await engine::WaitSeconds(1.0f);
        log().Info("second " + common::ToText(second));
    }
}

void BuildFixture(engine::Scene& scene) {
    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>();
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    engine::Canvas& canvas = engine::AddCanvas(scene, "canvas");
    Ticker& ticker = scene.CreateObject("Ticker").AddComponent<Ticker>();
    ticker.counterText =
        engine::AddText(scene, canvas.gameObject(), "counterText", "", {{0.5f, 0.5f}, {}, {800, 100}});
    engine::AddButton(scene, canvas.gameObject(), "resetButton", "Reset", {{0.5f, 0.2f}, {}, {300, 100}},
                      engine::Bind(ticker, &Ticker::Reset));
}

void Register(engine::SceneRegistry& registry) {
    registry.Add("fixture", BuildFixture);
    registry.AddOperation("Ticker.Reset", &Ticker::Reset);
    registry.AddOperation("Ticker.Add", &Ticker::Add);
}

}  // namespace fixture
