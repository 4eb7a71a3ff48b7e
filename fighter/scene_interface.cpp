#include <functional>
#include <string>
#include <utility>

#include "engine/components/ui_build.h"
#include "engine/core/engine.h"
#include "fighter/scene_parts.h"
#include "fighter/sound_setting.h"
#include "fighter/text_scale.h"

// The screens, in the canvas's reference pixels (1920x1080, scaled by the geometric mean of the
// screen's ratios). Every screen keeps within the middle 940x940, which any phone or desktop shape
// shows whole, and leaves the top-left corner to the back button.
namespace fighter::parts {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Layout;
using engine::Scene;

// The texts are white on the background's palette, which is dark enough for them; the controls are
// white pills with dark labels, which stand out from every colour of the palette and from the
// dark settings panel.
namespace palette {
constexpr Color kFrame{0.0f, 0.0f, 0.0f, 0.28f};
constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kSettingsPanel{0.10f, 0.11f, 0.16f, 1.0f};
constexpr Color kScoreBacking{0.0f, 0.0f, 0.0f, 0.6f};  // over a flash, an enemy or any background
constexpr Color kPill{0.97f, 0.97f, 0.97f};
constexpr Color kGo{0.05f, 0.40f, 0.15f};
constexpr Color kExit{0.60f, 0.08f, 0.10f};
constexpr Color kQuiet{0.18f, 0.22f, 0.33f};
}  // namespace palette

namespace order {
constexpr int kScore = 1;
constexpr int kScreens = 5;
// Above kScreens because the settings open over the start screen as well as the end screen, and
// those stay shown beneath.
constexpr int kSettings = 10;
}  // namespace order

constexpr Layout kCentre{{0.5f, 0.5f}, {}, {}};
constexpr float kShadeSide = 6000.0f;  // dims whatever lies under the settings, on any screen

// x and y are offsets from the canvas centre with y upwards, so the title at 300 stands above the
// play button at -60.
Layout At(float x, float y, float width, float height) { return {kCentre.anchor, {x, y}, {width, height}}; }

engine::Button& AddPill(Scene& scene, GameObject& parent, std::string name, std::string label, Layout layout,
                        std::function<void()> onClick, float fontSize, Color ink) {
    engine::Button& button =
        engine::AddButton(scene, parent, name, std::move(label), layout, std::move(onClick), fontSize);
    button.color = palette::kPill;
    engine::Text& text = *button.gameObject().GetComponentInChildren<engine::Text>();
    text.color = ink;
    text.bold = true;
    return button;
}

// The texts speak to the device: taps on a phone, the mouse and keys on a desktop.
bool Phone(const Scene& scene) { return scene.engine().input().MobilePlatform(); }

engine::Image& AddFramedPanel(Scene& scene, GameObject& canvas, std::string name, float width, float height,
                              Color color) {
    // The frame goes in first so that the panel covers its middle: 40 more in each direction
    // leaves a rim of 20 on every side, and 820x680 gets a frame of 860x720. This line must also
    // stay ahead of the next one, which moves the name away.
    engine::AddImage(scene, canvas, name + "Frame", At(0, 0, width + 40, height + 40), palette::kFrame)
        .cornerRadius = 40.0f;
    engine::Image& panel = engine::AddImage(scene, canvas, std::move(name), At(0, 0, width, height), color);
    panel.cornerRadius = 34.0f;
    return panel;
}

// The score at the top on a dark backing, drawn at its object's scale so that it visibly pulses
// with each point.
void AddScore(Scene& scene, Manager& manager) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "scoreCanvas", order::kScore);
    const Layout layout{{0.5f, 1.0f}, {0.0f, -130.0f}, {360.0f, 150.0f}};
    const Layout backingLayout{layout.anchor, layout.position, {300.0f, 130.0f}};
    engine::Image& backing =
        engine::AddImage(scene, canvas.gameObject(), "scoreBacking", backingLayout, palette::kScoreBacking);
    backing.cornerRadius = 40.0f;
    backing.blocksPointer = false;
    engine::Text& score = engine::AddText(scene, canvas.gameObject(), "currentScore", "", layout, 100.0f);
    score.bold = true;
    auto& scale = score.gameObject().AddComponent<TextScale>();
    scale.text = score;
    scale.fontSize = score.fontSize;
    scale.size = layout.size;
    scale.backing = backing;
    scale.backingSize = backingLayout.size;
    manager.currentScore = score;
}

engine::Canvas& AddStartScreen(Scene& scene, Manager& manager) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "startCanvas", order::kScreens);
    // Space starts the game wherever the focus is; Return presses the focused control.
    canvas.keysOfTheScreen = {engine::Key::Space};
    GameObject& screen = canvas.gameObject();
    engine::AddText(scene, screen, "title", "Spin Fighter", At(0, 300, 900, 140), 110.0f).bold = true;
    if (Phone(scene)) {
        engine::AddText(scene, screen, "hint", "Tap to spin the other way", At(0, 170, 900, 70), 48.0f);
    } else {
        engine::AddText(scene, screen, "hint", "Click or press Space to spin the other way",
                        At(0, 170, 900, 70), 42.0f);
    }
    engine::AddText(scene, screen, "hintSmash", "Smash the enemies with your gloves!", At(0, 105, 900, 60),
                    40.0f);
    AddPill(scene, screen, "playButton", "Play", At(0, -60, 440, 130),
            engine::Bind(manager, &Manager::StartGame), 64.0f, palette::kGo);
    AddPill(scene, screen, "startSettingsButton", "Settings", At(0, -220, 440, 100),
            engine::Bind(manager, &Manager::ShowSettings), 44.0f, palette::kQuiet);
    return canvas;
}

engine::Canvas& AddGameOverScreen(Scene& scene, Manager& manager) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "gameOverCanvas", order::kScreens);
    GameObject& screen = canvas.gameObject();
    manager.panel = AddFramedPanel(scene, screen, "panel", 820, 680, Color::Black());
    engine::AddText(scene, screen, "gameOverTitle", "Game Over", At(0, 230, 760, 110), 88.0f).bold = true;
    manager.finalScore = engine::AddText(scene, screen, "finalScore", "", At(0, 115, 760, 80), 60.0f);
    manager.bestScore = engine::AddText(scene, screen, "bestScore", "", At(0, 35, 760, 70), 48.0f);
    AddPill(scene, screen, "restartButton", "Restart", At(-190, -90, 340, 120),
            engine::Bind(manager, &Manager::Restart), 56.0f, palette::kGo);
    AddPill(scene, screen, "exitButton", "Exit", At(190, -90, 340, 120),
            engine::Bind(manager, &Manager::Exit), 56.0f, palette::kExit);
    AddPill(scene, screen, "gameOverSettingsButton", "Settings", At(0, -230, 420, 90),
            engine::Bind(manager, &Manager::ShowSettings), 44.0f, palette::kQuiet);
    return canvas;
}

engine::Canvas& AddSettingsScreen(Scene& scene, Manager& manager) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "settingCanvas", order::kSettings);
    GameObject& screen = canvas.gameObject();
    engine::AddImage(scene, screen, "settingsShade", At(0, 0, kShadeSide, kShadeSide), palette::kShade);
    AddFramedPanel(scene, screen, "settingsPanel", 780, 720, palette::kSettingsPanel);
    engine::AddText(scene, screen, "settingsTitle", "Settings", At(0, 260, 700, 100), 72.0f).bold = true;
    auto& sound = screen.AddComponent<SoundSetting>();
    engine::Button& soundButton = AddPill(scene, screen, "soundButton", "", At(0, 110, 460, 110),
                                          engine::Bind(sound, &SoundSetting::Toggle), 52.0f, palette::kQuiet);
    sound.label = soundButton.gameObject().GetComponentInChildren<engine::Text>();
    // The keys are told only where there are keys.
    if (Phone(scene)) {
        engine::AddText(scene, screen, "controlsText", "Tap: spin the other way", At(0, -60, 720, 60), 34.0f);
    } else {
        engine::AddText(scene, screen, "controlsText", "Click or Space: spin the other way",
                        At(0, -30, 720, 60), 34.0f);
        engine::AddText(scene, screen, "keysText", "R: play again    Esc: leave", At(0, -95, 720, 60), 34.0f);
    }
    AddPill(scene, screen, "closeButton", "Close", At(0, -240, 360, 100),
            engine::Bind(manager, &Manager::HideSettings), 48.0f, palette::kQuiet);
    return canvas;
}

}  // namespace

// The manager must outlive the screens' use of it, since the buttons are bound to this very
// object.
void AddInterface(Scene& scene, Manager& manager) {
    AddScore(scene, manager);
    manager.startCanvas = AddStartScreen(scene, manager);
    manager.gameOverCanvas = AddGameOverScreen(scene, manager);
    manager.settingCanvas = AddSettingsScreen(scene, manager);
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
}

}  // namespace fighter::parts
