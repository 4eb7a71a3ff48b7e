#include <string>

#include "archer/cam_follow.h"
#include "archer/scene_parts.h"
#include "archer/scene_style.h"
#include "archer/view_fit.h"
#include "engine/components/camera.h"
#include "engine/components/ui_build.h"

// The interface (the in-game canvases of both platforms and the game-over screen) and the camera.
namespace archer::parts {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;

void AddTextLine(Scene& scene, GameObject& canvas, std::string name, std::string text, engine::Layout layout,
                 float fontSize, engine::TextAlign align, Color color = Color::White()) {
    engine::Text& line =
        engine::AddText(scene, canvas, std::move(name), std::move(text), layout, fontSize, color);
    line.align = align;
    line.bold = true;
}

// A dark plate behind a text, so that it reads over the sky, the clouds and the ground alike. It
// lets presses through to the play area.
void AddBacking(Scene& scene, GameObject& canvas, std::string name, engine::Layout layout) {
    engine::Image& backing = engine::AddImage(scene, canvas, std::move(name), layout, palette::kBacking);
    backing.cornerRadius = 24.0f;
    backing.blocksPointer = false;
}

// At the top left, clear of the corner that holds the pack's back button.
engine::Text& AddArrowsText(Scene& scene, GameObject& canvas, std::string name) {
    const engine::Layout layout{{0, 1}, {430, -60}, {340, 80}};
    AddBacking(scene, canvas, name + "Backing", {layout.anchor, layout.position, {360, 84}});
    engine::Text& text =
        engine::AddText(scene, canvas, std::move(name), "Arrows", layout, 52.0f, palette::kArrowsText);
    text.bold = true;
    return text;
}

// At the top right, clear of the arrows text at the top left even on a portrait phone.
void AddLevelTitle(Scene& scene, GameObject& canvas, const std::string& levelTitle) {
    const engine::Layout layout{{1, 1}, {-180, -60}, {260, 80}};
    AddBacking(scene, canvas, "levelTitleBacking", {layout.anchor, layout.position, {280, 84}});
    AddTextLine(scene, canvas, "levelTitle", levelTitle, layout, 52.0f, engine::TextAlign::Center);
}

// A button that acts while it is held: one operation on the press, one on the release. A pale rim
// sets its dark face apart from the ground and the sky behind it.
engine::Button& AddHoldButton(Scene& scene, GameObject& canvas, std::string name, std::string label,
                              engine::Layout layout, std::function<void()> down, std::function<void()> up) {
    constexpr float kRim = 8.0f;
    engine::Image& rim =
        engine::AddImage(scene, canvas, name + "Rim",
                         {layout.anchor, layout.position, layout.size + engine::Vector2{2 * kRim, 2 * kRim}},
                         palette::kButtonRim);
    rim.cornerRadius = 40.0f + kRim;
    rim.blocksPointer = false;
    engine::Button& button =
        engine::AddButton(scene, canvas, std::move(name), std::move(label), layout, {}, 72.0f);
    button.onPointerDown = std::move(down);
    button.onPointerUp = std::move(up);
    button.focusable = false;  // a touch control of play: the keys and the pad have their own
    button.color = palette::kButton;
    button.cornerRadius = 40.0f;
    return button;
}

engine::Canvas& AddPcCanvas(Scene& scene, const std::string& levelTitle, UIController& ui) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "inGameCanvas_PC");
    GameObject& root = canvas.gameObject();
    ui.displayNumArrows_PC = AddArrowsText(scene, root, "displayNumArrows_PC");
    AddLevelTitle(scene, root, levelTitle);
    const engine::Layout controls{{0.5f, 0}, {0, 40}, {940, 50}};
    AddBacking(scene, root, "controlsBacking", {controls.anchor, controls.position, {1000, 60}});
    AddTextLine(scene, root, "controls", "A/D: run   W: jump   drag, release: shoot   Esc: leave", controls,
                30.0f, engine::TextAlign::Center);
    return canvas;
}

engine::Canvas& AddMobileCanvas(Scene& scene, const std::string& levelTitle, ArcherControl& archer,
                                UIController& ui) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "inGameCanvas_Mobile");
    GameObject& root = canvas.gameObject();
    ui.displayNumArrows_Mobile = AddArrowsText(scene, root, "displayNumArrows_Mobile");
    AddLevelTitle(scene, root, levelTitle);
    AddHoldButton(scene, root, "leftButton", "<", {{0, 0}, {170, 170}, {220, 220}},
                  engine::Bind(archer, &ArcherControl::DownLeft),
                  engine::Bind(archer, &ArcherControl::UpLeft));
    AddHoldButton(scene, root, "rightButton", ">", {{0, 0}, {430, 170}, {220, 220}},
                  engine::Bind(archer, &ArcherControl::DownRight),
                  engine::Bind(archer, &ArcherControl::UpRight));
    AddHoldButton(scene, root, "jumpButton", "Jump", {{1, 0}, {-190, 170}, {260, 220}},
                  engine::Bind(archer, &ArcherControl::MobileJumpInput), {});
    return canvas;
}

engine::Canvas& AddGameOverCanvas(Scene& scene, UIController& ui) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "gameOverCanvas", 5);
    GameObject& root = canvas.gameObject();
    engine::AddImage(scene, root, "shade", {{0.5f, 0.5f}, {}, {4000, 4000}}, {0.05f, 0.05f, 0.1f, 0.55f});
    engine::Image& panel =
        engine::AddImage(scene, root, "panel", {{0.5f, 0.5f}, {}, {820, 460}}, {0.13f, 0.16f, 0.24f, 0.95f});
    panel.cornerRadius = 30.0f;
    AddTextLine(scene, root, "gameOverText", "Game Over", {{0.5f, 0.5f}, {0, 110}, {760, 120}}, 96.0f,
                engine::TextAlign::Center, {1.0f, 0.45f, 0.35f, 1});
    engine::Button& restart =
        engine::AddButton(scene, root, "restartButton", "Restart", {{0.5f, 0.5f}, {0, -90}, {380, 110}},
                          engine::Bind(ui, &UIController::Restart), 52.0f);
    restart.color = palette::kRestart;
    restart.gameObject().FindChild("restartButtonLabel")->GetComponent<engine::Text>()->color =
        palette::kDarkLabel;
    return canvas;
}

}  // namespace

UIController& AddInterface(Scene& scene, ArcherControl& archer, std::string levelTitle) {
    auto& ui = scene.CreateObject("uiController").AddComponent<UIController>();
    ui.inGameCanvas_PC = AddPcCanvas(scene, levelTitle, ui);
    ui.inGameCanvas_Mobile = AddMobileCanvas(scene, levelTitle, archer, ui);
    ui.gameOverCanvas = AddGameOverCanvas(scene, ui);
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    return ui;
}

// The camera starts where it would settle (the view's fit places it), so the level opens at rest. It
// keeps the level's enemies in the frame when they can shoot: add them before the camera.
void AddCamera(Scene& scene, GameObject& player, GameObject& ground, const CameraTuning& tuning) {
    GameObject& cameraObject = AddObject(scene, "Main Camera", nullptr, {});
    cameraObject.SetTag("MainCamera");
    cameraObject.SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = tuning.orthographicSize;
    camera.backgroundColor = palette::kSky;
    auto& fit = cameraObject.AddComponent<ViewFit>();
    auto& follow = cameraObject.AddComponent<CamFollow>();
    fit.view = camera;
    fit.follow = follow;
    fit.minHalfHeight = tuning.orthographicSize;
    fit.minHalfWidth = tuning.minHalfWidth;
    fit.leadShare = tuning.leadShare;
    fit.liftShare = tuning.liftShare;
    for (EnemyBow* bow : scene.FindObjectsOfType<EnemyBow>()) fit.enemies.emplace_back(*bow);
    follow.player = player;
    follow.ground = ground;
    follow.xoff = tuning.xoff;
    follow.yoff = tuning.yoff;
    follow.yoffHigh = tuning.yoffHigh;
    follow.cameraSpeed = tuning.cameraSpeed;
    follow.maxDistanceFromGround = tuning.maxDistanceFromGround;
    follow.minDistanceFromGround = tuning.minDistanceFromGround;
}

}  // namespace archer::parts
