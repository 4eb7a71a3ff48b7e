/*
 * Builds the three screens as canvases: the start screen, the running display and the game-over
 * screen. Each builder lays out its panels, texts and buttons and returns the canvas object, which
 * AddInterface stores in the game manager. On the way, the score texts are handed to the game
 * manager and the name text to the character manager, and the buttons are bound directly to
 * methods of those two. Both managers must therefore exist first and outlive the buttons.
 */
#include <string>

#include "engine/components/ui_build.h"
#include "runner/scene_parts.h"

namespace runner::parts {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Layout;
using engine::Scene;
using engine::Vector2;

namespace palette {
constexpr Color kTitle{1.0f, 0.86f, 0.30f, 1};
constexpr Color kHint{1.0f, 1.0f, 1.0f, 1};
constexpr Color kPlay{0.12f, 0.46f, 0.20f, 1};  // dark enough for its white label
constexpr Color kArrow{0.20f, 0.24f, 0.34f, 0.85f};
constexpr Color kNamePlate{0.10f, 0.12f, 0.18f, 0.70f};
// Behind every text that the world would otherwise show through: dark enough for white and gold
// texts over the lightest sky or car.
constexpr Color kPanel{0.08f, 0.10f, 0.16f, 0.88f};
// The same values as the gold in the world's palette; change both together to keep the counter's
// icon matching the coins on the road.
constexpr Color kGold{1.0f, 0.80f, 0.15f, 1};
}  // namespace palette

// Canvas orders: the screens above the game, the game-over screen above the rest.
constexpr int kScreenOrder = 5;
constexpr int kGameOverOrder = 10;

// Anchors are fractions of the canvas with y counted upwards, so 1 is the top edge. A layout is an
// anchor, an offset from it and a size. The offsets fit together as positions of the element's
// centre: the title panel, at -295 and 290 high, spans 150 to 440 below the top.
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kMiddle{0.5f, 0.5f};

engine::Text& AddTitle(Scene& scene, GameObject& parent, std::string name, std::string text, Layout layout,
                       float fontSize) {
    engine::Text& title =
        engine::AddText(scene, parent, std::move(name), std::move(text), layout, fontSize, palette::kTitle);
    title.bold = true;
    return title;
}

// The title and the hints at the top, on a panel, the chooser in the middle, above the chosen character, who
// stands in the world, and the play control at the bottom.
GameObject& AddStartCanvas(Scene& scene, rt::GameManager& manager, rt::CharacterManager& characters) {
    engine::Canvas& startCanvas = engine::AddCanvas(scene, "startCanvas", kScreenOrder);
    // The arrows choose the character, Return and Space start the run.
    startCanvas.keysOfTheScreen = {engine::Key::Left, engine::Key::Right, engine::Key::Return,
                                   engine::Key::Space};
    GameObject& canvas = startCanvas.gameObject();
    engine::AddImage(scene, canvas, "titlePanel", {kTop, {0, -295}, {940, 290}}, palette::kPanel)
        .cornerRadius = 30.0f;
    // Within the panel's 150 to 440 the title takes 150 to 280, the lane hint 295 to 355 and the
    // burst hint 355 to 415, so a further hint line needs a taller panel.
    AddTitle(scene, canvas, "title", "Endless Runner", {kTop, {0, -215}, {900, 130}}, 92.0f);
    engine::AddText(scene, canvas, "laneHint", "Swipe left or right to change lane",
                    {kTop, {0, -325}, {860, 60}}, 40.0f, palette::kHint);
    engine::AddText(scene, canvas, "burstHint", "Swipe up for a burst of speed", {kTop, {0, -385}, {860, 60}},
                    40.0f, palette::kHint);
    engine::AddImage(scene, canvas, "namePlate", {kMiddle, {0, -60}, {420, 110}}, palette::kNamePlate)
        .cornerRadius = 24.0f;
    // Starts empty; the character manager keeps the reference. The box is 20 narrower than the
    // plate, which leaves a margin of 10 on either side for a long name.
    characters.nameText =
        engine::AddText(scene, canvas, "characterName", "", {kMiddle, {0, -60}, {400, 100}}, 60.0f);
    // The arrows mirror each other about the plate. An inner edge at 320 - 65 = 255 leaves 45
    // clear of the plate's edge at 210.
    engine::AddButton(scene, canvas, "previousCharacter", "<", {kMiddle, {-320, -60}, {130, 130}},
                      engine::Bind(characters, &rt::CharacterManager::PreviousCharacter), 72.0f)
        .color = palette::kArrow;
    engine::AddButton(scene, canvas, "nextCharacter", ">", {kMiddle, {320, -60}, {130, 130}},
                      engine::Bind(characters, &rt::CharacterManager::NextCharacter), 72.0f)
        .color = palette::kArrow;
    engine::AddButton(scene, canvas, "playButton", "Play", {kBottom, {0, 120}, {440, 140}},
                      engine::Bind(manager, &rt::GameManager::StartGame), 64.0f)
        .color = palette::kPlay;
    return canvas;
}

// Clear of the back button in the top-left corner, on a panel.
GameObject& AddHudCanvas(Scene& scene, rt::GameManager& manager) {
    GameObject& canvas = engine::AddCanvas(scene, "hudCanvas", kScreenOrder).gameObject();
    // Reaches from 440 to 20 left of the screen's right edge and from 25 to 255 below its top;
    // both rows below have to stay inside that.
    engine::AddImage(scene, canvas, "hudPanel", {kTopRight, {-230, -140}, {420, 230}}, palette::kPanel)
        .cornerRadius = 26.0f;
    manager.distanceText =
        engine::AddText(scene, canvas, "distanceText", "0 m", {kTopRight, {-210, -90}, {340, 100}}, 72.0f);
    // Right-aligned, so the unit stays in place while the number grows to the left.
    manager.distanceText->align = engine::TextAlign::Right;
    manager.distanceText->bold = true;
    // A corner radius of half the side, 32 of 64, rounds the square into a disc.
    engine::AddImage(scene, canvas, "coinIcon", {kTopRight, {-340, -195}, {64, 64}}, palette::kGold)
        .cornerRadius = 32.0f;
    manager.coinsText = engine::AddText(scene, canvas, "coinsText", "0", {kTopRight, {-170, -195}, {240, 80}},
                                        60.0f, palette::kGold);
    // Left-aligned, so the count begins 18 to the right of the icon, whose edge is at -308 against
    // the text's -290, and grows away from it.
    manager.coinsText->align = engine::TextAlign::Left;
    return canvas;
}

GameObject& AddGameOverCanvas(Scene& scene, rt::GameManager& manager) {
    GameObject& canvas = engine::AddCanvas(scene, "gameOverCanvas", kGameOverOrder).gameObject();
    engine::AddImage(scene, canvas, "panel", {kMiddle, {0, 0}, {900, 780}}, palette::kPanel).cornerRadius =
        36.0f;
    AddTitle(scene, canvas, "title", "Crashed!", {kMiddle, {0, 260}, {800, 140}}, 110.0f);
    // The three result texts start empty and are reached through the manager's references. Their
    // centres step down by 90, from 110 to 20 to -70; the last ends at -105, 65 above the restart
    // button's top edge at -170.
    manager.finalDistanceText =
        engine::AddText(scene, canvas, "distance", "", {kMiddle, {0, 110}, {800, 80}}, 60.0f);
    manager.finalCoinsText =
        engine::AddText(scene, canvas, "coins", "", {kMiddle, {0, 20}, {800, 80}}, 60.0f, palette::kGold);
    manager.bestDistanceText =
        engine::AddText(scene, canvas, "best", "", {kMiddle, {0, -70}, {800, 70}}, 48.0f);
    engine::AddButton(scene, canvas, "restartButton", "Restart", {kMiddle, {0, -240}, {460, 140}},
                      engine::Bind(manager, &rt::GameManager::Restart), 64.0f)
        .color = palette::kPlay;
    return canvas;
}

}  // namespace

void AddInterface(Scene& scene, rt::GameManager& manager, rt::CharacterManager& characters) {
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    manager.startCanvas = AddStartCanvas(scene, manager, characters);
    manager.hudCanvas = AddHudCanvas(scene, manager);
    manager.gameOverCanvas = AddGameOverCanvas(scene, manager);
}

}  // namespace runner::parts
