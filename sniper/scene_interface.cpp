/*
 * Builds both canvases and wires them up while doing so: the bullet receives the texts and the bar
 * shown during a run, the manager receives the two canvases, the result texts and the restart
 * control. AddInterface makes the manager first, because both canvas builders store references in
 * it. The bullet must exist before that. Nothing here updates a value; the widgets get their
 * starting text and are then left to their holders.
 */
#include <string>

#include "engine/components/ui_build.h"
#include "engine/core/engine.h"
#include "sniper/scene_parts.h"

namespace sniper::parts {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Layout;
using engine::Scene;

// Laid out on the 1920x1080 reference canvas so that everything stays inside a centred 966x966 box,
// what the narrowest and the flattest screens show of it, and clear of the back button's corner.
// Every text sits on a dark plate that keeps it readable over the brightest sky and the darkest storm
// alike, as the course scrolls behind it.
namespace palette {
constexpr Color kBarFrame{1.0f, 0.95f, 0.88f, 0.85f};
constexpr Color kBarBack{0.12f, 0.10f, 0.14f, 0.9f};
constexpr Color kHealth{0.93f, 0.29f, 0.24f};
constexpr Color kPlate{0.10f, 0.09f, 0.13f, 0.8f};
constexpr Color kPanel{0.10f, 0.09f, 0.13f, 0.92f};
constexpr Color kText{1.0f, 0.98f, 0.93f};
constexpr Color kGold{1.0f, 0.84f, 0.30f};
constexpr Color kTitle{1.0f, 0.55f, 0.45f};
constexpr Color kRestart{0.55f, 0.85f, 0.45f};
constexpr Color kRestartLabel{0.08f, 0.10f, 0.08f};
}  // namespace palette

// Higher than the in-game canvas, which is made without an order of its own, so the results lie
// over it.
constexpr int kGameOverSortingOrder = 5;

engine::Text& AddLine(Scene& scene, GameObject& parent, std::string name, std::string text, Layout layout,
                      float fontSize, Color color = palette::kText,
                      engine::TextAlign align = engine::TextAlign::Center) {
    engine::Text& line =
        engine::AddText(scene, parent, std::move(name), std::move(text), layout, fontSize, color);
    line.align = align;
    line.bold = true;
    return line;
}

// Plates let the pointer through, so a press on one still reaches the game, which is steered by
// pressing anywhere.
engine::Image& AddPlate(Scene& scene, GameObject& parent, std::string name, Layout layout,
                        Color color = palette::kPlate) {
    engine::Image& plate = engine::AddImage(scene, parent, std::move(name), layout, color);
    plate.cornerRadius = 24.0f;
    plate.blocksPointer = false;
    return plate;
}

void AddInGameCanvas(Scene& scene, BulletControl& bullet, BManager& manager) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "inGameCanvas");
    GameObject& root = canvas.gameObject();
    manager.inGameCanvas = canvas;
    // Three nested pills share one centre: the back leaves a rim of 6 around it, and each corner
    // radius is half its height (33 of 66, 27 of 54, 16 of 32), which makes the ends round. Change
    // a height and its radius together.
    engine::Image& frame =
        engine::AddImage(scene, root, "healthBarFrame", {{0.5f, 1}, {0, -62}, {482, 66}}, palette::kBarFrame);
    frame.cornerRadius = 33.0f;
    frame.blocksPointer = false;
    engine::Image& back =
        engine::AddImage(scene, root, "healthBarBack", {{0.5f, 1}, {0, -62}, {470, 54}}, palette::kBarBack);
    back.cornerRadius = 27.0f;
    back.blocksPointer = false;
    engine::Image& bar =
        engine::AddImage(scene, root, "healthBar", {{0.5f, 1}, {0, -62}, {446, 32}}, palette::kHealth);
    // The bar is shortened by its fill, not its size, so it keeps its place in the frame as health
    // drops.
    bar.fill = engine::FillDirection::Horizontal;
    bar.cornerRadius = 16.0f;
    bar.blocksPointer = false;
    bullet.healthBar = bar;
    AddPlate(scene, root, "scorePlate", {{0.5f, 1}, {0, -145}, {340, 104}});
    bullet.showScore = AddLine(scene, root, "showScore", "0", {{0.5f, 1}, {0, -145}, {320, 96}}, 76.0f);
    AddPlate(scene, root, "killsPlate", {{0, 0}, {260, 62}, {460, 76}});
    bullet.displayKills = AddLine(scene, root, "displayKills", "Kills: 0", {{0, 0}, {262, 62}, {436, 64}},
                                  44.0f, palette::kText, engine::TextAlign::Left);
    AddPlate(scene, root, "headshotsPlate", {{1, 0}, {-260, 62}, {460, 76}});
    bullet.displayHeadshots =
        AddLine(scene, root, "displayHeadshots", "Headshoots: 0", {{1, 0}, {-262, 62}, {436, 64}}, 44.0f,
                palette::kText, engine::TextAlign::Right);
    // The tutorial's plate is on the tutorial's own object, drawn before its text, so the shot hides
    // both; the lines below it are laid out on the plate.
    const bool phone = scene.engine().input().MobilePlatform();
    // The plate spans -90 to -340. Its child lines count from its centre at -215, so their -15 and
    // -80 come to -230 and -295 on the canvas, still within the plate.
    engine::Image& plate = AddPlate(scene, root, "tutorial", {{0.5f, 0.5f}, {0, -215}, {940, 250}});
    auto& tutorial = plate.gameObject().AddComponent<engine::Text>();
    tutorial.position = {0, -150};
    tutorial.size = {900, 84};
    tutorial.text = phone ? "Tap to fire" : "Click to fire";
    tutorial.fontSize = 60.0f;
    tutorial.color = palette::kGold;
    tutorial.bold = true;
    AddLine(scene, plate.gameObject(), "tutorialSteer", "Hold to climb, let go to dive",
            {{0.5f, 0.5f}, {0, -15}, {900, 60}}, 42.0f);
    AddLine(scene, plate.gameObject(), "tutorialAim", "Aim for the heads, steer round the walls",
            {{0.5f, 0.5f}, {0, -80}, {900, 60}}, 36.0f);
    bullet.tutorial = tutorial;
}

// The results are empty until the screen has darkened; the restart control waits in `info`.
void AddGameOverCanvas(Scene& scene, BManager& manager) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "gameOverCanvas", kGameOverSortingOrder);
    GameObject& root = canvas.gameObject();
    manager.gameOverCanvas = canvas;
    // Far larger than the reference canvas, so it covers screens of other proportions too; it
    // starts clear and so hides nothing yet.
    manager.image = engine::AddImage(scene, root, "image", {{0.5f, 0.5f}, {}, {6000, 6000}}, Color::Clear());
    AddPlate(scene, root, "panel", {{0.5f, 0.5f}, {0, 35}, {960, 700}}, palette::kPanel);
    AddLine(scene, root, "gameOverTitle", "Game Over", {{0.5f, 0.5f}, {0, 300}, {760, 130}}, 100.0f,
            palette::kTitle);
    // The two columns, 460 wide around -240 and 240, leave a gap of 20 between them and end at
    // 470, inside the panel's half width of 480. Rows 100 apart leave 20 between the lines.
    const auto result = [&scene, &root](const char* name, float y) {
        return engine::Ref<engine::Text>(
            AddLine(scene, root, name, "", {{0.5f, 0.5f}, {-240, y}, {460, 80}}, 46.0f));
    };
    const auto best = [&scene, &root](const char* name, float y) {
        return engine::Ref<engine::Text>(
            AddLine(scene, root, name, "", {{0.5f, 0.5f}, {240, y}, {460, 80}}, 46.0f, palette::kGold));
    };
    manager.score = result("score", 150);
    manager.scoreBest = best("scoreBest", 150);
    manager.kills = result("kills", 50);
    manager.killsBest = best("killsBest", 50);
    manager.headshoots = result("headshoots", -50);
    manager.headshootBest = best("headshootBest", -50);
    // A parent of its own lets the manager show or hide the restart control apart from the
    // results.
    GameObject& info = scene.CreateObject("info", &root);
    manager.info = info;
    engine::Button& restart =
        engine::AddButton(scene, info, "restartButton", "Restart", {{0.5f, 0.5f}, {0, -220}, {440, 120}},
                          engine::Bind(manager, &BManager::Restart), 56.0f);
    restart.color = palette::kRestart;
    // The label is found by the button's name plus "Label" and used without a check, so renaming
    // the button means changing this name too.
    restart.gameObject().FindChild("restartButtonLabel")->GetComponent<engine::Text>()->color =
        palette::kRestartLabel;
}

}  // namespace

BManager& AddInterface(Scene& scene, BulletControl& bullet) {
    auto& manager = scene.CreateObject("BManager").AddComponent<BManager>();
    AddInGameCanvas(scene, bullet, manager);
    AddGameOverCanvas(scene, manager);
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    return manager;
}

}  // namespace sniper::parts
