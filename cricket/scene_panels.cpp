#include <functional>
#include <string>
#include <utility>

#include "cricket/scene_parts.h"
#include "engine/components/ui_build.h"
#include "engine/core/engine.h"
#include "platform/floating_text/floating_text_display.h"

// The menu and the game-over panels, and the floating texts over the play.
namespace cricket::parts {

namespace {

engine::Canvas& AddPanelCanvas(engine::Scene& scene, std::string name, const std::string& title,
                               const std::string& subtitle) {
    engine::Canvas& canvas = engine::AddCanvas(scene, std::move(name), 10);
    engine::GameObject& panel = canvas.gameObject();
    // Narrower than the narrowest phone held upright.
    engine::AddImage(scene, panel, "panel", {{0.5f, 0.5f}, {0, 40}, {940, 560}}, palette::kPanel)
        .cornerRadius = 32.0f;
    engine::Text& heading = engine::AddText(scene, panel, "title", title,
                                            {{0.5f, 0.5f}, {0, 210}, {900, 150}}, 120.0f, palette::kGold);
    heading.bold = true;
    engine::AddText(scene, panel, "subtitle", subtitle, {{0.5f, 0.5f}, {0, 90}, {900, 70}}, 44.0f);
    return canvas;
}

// A pale button with a dark label, which stands out from the dark panel it sits on.
engine::Button& AddPaleButton(engine::Scene& scene, engine::GameObject& panel, std::string name,
                              std::string label, engine::Layout layout, std::function<void()> onClick,
                              float fontSize, Color face) {
    const std::string labelName = name + "Label";
    engine::Button& button = engine::AddButton(scene, panel, std::move(name), std::move(label), layout,
                                               std::move(onClick), fontSize);
    button.color = face;
    button.gameObject().FindChild(labelName)->GetComponent<engine::Text>()->color = palette::kDarkLabel;
    return button;
}

}  // namespace

engine::GameObject& AddMenu(engine::Scene& scene, gameManager& manager) {
    // A press swings the bat: a tap on a phone, a click at a desktop.
    const bool phone = scene.engine().input().MobilePlatform();
    engine::Canvas& menu =
        AddPanelCanvas(scene, "gameMenu", "Cricket",
                       phone ? "Six balls. Tap to swing the bat!" : "Six balls. Click to swing the bat!");
    AddPaleButton(scene, menu.gameObject(), "playButton", "Play", {{0.5f, 0.5f}, {0, -90}, {480, 130}},
                  engine::Bind(manager, &gameManager::PlayGame), 64.0f, palette::kGreenButton);
    return menu.gameObject();
}

// Restart, and a rewarded video for the player who wants to watch one.
engine::GameObject& AddGameOverPanel(engine::Scene& scene, gameManager& manager, ads::maxads& adService) {
    engine::Canvas& over = AddPanelCanvas(scene, "gameOver", "Innings over", "That was six balls.");
    AddPaleButton(scene, over.gameObject(), "restartButton", "Restart",
                  {{0.5f, 0.5f}, {-220, -90}, {400, 130}}, engine::Bind(manager, &gameManager::restartGame),
                  64.0f, palette::kGoldButton);
    AddPaleButton(scene, over.gameObject(), "videoButton", "Watch a video",
                  {{0.5f, 0.5f}, {220, -90}, {400, 130}}, engine::Bind(adService, &ads::maxads::showVideoAd),
                  48.0f, palette::kGreenButton);
    return over.gameObject();
}

void AddFloatingTexts(engine::Scene& scene) {
    auto& display = scene.CreateObject("FloatingTextDisplay").AddComponent<platform::FloatingTextDisplay>();
    display.styles = {platform::TextStyle{palette::kGold, 0.7f, 1.2f, 1.5f, true}};
}

}  // namespace cricket::parts
