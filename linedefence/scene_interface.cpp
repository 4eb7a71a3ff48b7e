#include <string>
#include <utility>

#include "engine/components/ui_build.h"
#include "linedefence/scene_parts.h"

namespace linedefence::parts {

namespace {

using engine::Color;
using engine::Layout;
using engine::Scene;

// Every text and control stands at least 4.5:1 against what is behind it: the displays on their
// own dark backing (the red of a low budget or time included), the panels dark enough over
// whatever wanders behind them, the control pale with a dark label.
namespace palette {
constexpr Color kHudBacking{0.05f, 0.06f, 0.10f, 1};
constexpr Color kCaption{0.62f, 0.70f, 0.90f, 1};
constexpr Color kPanel{0.06f, 0.07f, 0.13f, 0.96f};
constexpr Color kGold{1.0f, 0.83f, 0.28f, 1};
constexpr Color kReason{1.0f, 0.55f, 0.50f, 1};
constexpr Color kSoftWhite{0.88f, 0.91f, 1.0f, 1};
constexpr Color kPaleGreen{0.50f, 0.92f, 0.60f, 1};
constexpr Color kDarkLabel{0.04f, 0.12f, 0.07f, 1};
}  // namespace palette

constexpr int kStartSortingOrder = 5;
constexpr int kGameOverSortingOrder = 10;

// The displays hang from the top edge, right of the corner that the back button keeps; the
// budget's column is the widest, for "infinite".
constexpr engine::Vector2 kTop{0.5f, 1.0f};
// Columns must not overlap: the budget's 260 and the time's 180 need 130 + 90 = 220 between
// centres and have 230.
constexpr float kBudgetX = -190.0f;
constexpr float kTimeX = 40.0f;
constexpr float kScoreX = 240.0f;
constexpr float kCaptionY = -40.0f;
constexpr float kValueY = -100.0f;
// A notice 50 high centred here ends 190 below the top edge, inside the 200 that the camera's view
// keeps free above the field.
constexpr float kNoticeY = -165.0f;

// Behind the three columns and their notices.
constexpr engine::Vector2 kHudBackingSize{740.0f, 190.0f};
constexpr float kHudBackingX = 15.0f;
constexpr float kHudBackingY = -100.0f;

constexpr engine::Vector2 kStartPanelSize{900.0f, 620.0f};

// The end panel rises from a little below the centre to "UICenter".
constexpr engine::Vector2 kPanelStart{0.0f, -140.0f};
// Half the height is 320: the title reaches up to 230 + 50 = 280 and the button down to -200 - 60
// = -260, so both stay inside.
constexpr engine::Vector2 kPanelSize{860.0f, 640.0f};

engine::Text& AddBoldText(Scene& scene, engine::GameObject& parent, std::string name, std::string text,
                          Layout layout, float fontSize, Color color) {
    engine::Text& added =
        engine::AddText(scene, parent, std::move(name), std::move(text), layout, fontSize, color);
    added.bold = true;
    return added;
}

engine::Text& AddColumn(Scene& scene, engine::GameObject& hud, const char* caption, const char* name, float x,
                        float width) {
    // The suffix keeps the object names apart: "showTime" is the value, "showTimeCaption" its
    // heading. Only the value is returned, as the caption never changes.
    engine::AddText(scene, hud, std::string(name) + "Caption", caption, {kTop, {x, kCaptionY}, {width, 44}},
                    30.0f, palette::kCaption);
    return AddBoldText(scene, hud, name, "", {kTop, {x, kValueY}, {width, 76}}, 64.0f, Color::White());
}

engine::Text& AddNotice(Scene& scene, engine::GameObject& hud, const char* name, float x, float width) {
    engine::Text& notice =
        AddBoldText(scene, hud, name, "", {kTop, {x, kNoticeY}, {width, 50}}, 40.0f, Color::White());
    // Inactive until a reward comes: TimeLimited::ShowReward switches the time notice on, waits
    // and switches it off again.
    notice.gameObject().SetActive(false);
    return notice;
}

}  // namespace

Hud AddGameplayCanvas(Scene& scene) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "gameplayCanvas");
    engine::GameObject& hud = canvas.gameObject();
    // The game manager shows the displays when the game starts.
    canvas.gameObject().SetActive(false);
    engine::AddImage(scene, hud, "hudBacking", {kTop, {kHudBackingX, kHudBackingY}, kHudBackingSize},
                     palette::kHudBacking)
        .cornerRadius = 28.0f;
    Hud made;
    made.canvas = canvas;
    made.showPoints = AddColumn(scene, hud, "LINES", "showPoints", kBudgetX, 260);
    made.showTime = AddColumn(scene, hud, "TIME", "showTime", kTimeX, 180);
    made.showScore = AddColumn(scene, hud, "SCORE", "showScore", kScoreX, 180);
    made.showScore->text = "0";
    made.lineRewardText = AddNotice(scene, hud, "lineRewardText", kBudgetX, 260);
    made.rewardText = AddNotice(scene, hud, "rewardText", kTimeX, 180);
    return made;
}

void AddGameOverCanvas(Scene& scene, MGameManager& manager) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "gameOverCanvas", kGameOverSortingOrder);
    engine::GameObject& screen = canvas.gameObject();
    engine::GameObject& centre = scene.CreateObject("UICenter", &screen);
    centre.AddComponent<engine::Widget>().size = {0, 0};

    engine::Image& panel =
        engine::AddImage(scene, screen, "panel", {{0.5f, 0.5f}, kPanelStart, kPanelSize}, palette::kPanel);
    panel.cornerRadius = 36.0f;
    engine::GameObject& box = panel.gameObject();
    AddBoldText(scene, box, "gameOverTitle", "Game over", {{0.5f, 0.5f}, {0, 230}, {800, 100}}, 84.0f,
                palette::kGold);
    manager.gameOverText = AddBoldText(scene, box, "gameOverText", "", {{0.5f, 0.5f}, {0, 135}, {820, 70}},
                                       50.0f, palette::kReason);
    manager.finalScore =
        AddBoldText(scene, box, "finalScore", "", {{0.5f, 0.5f}, {0, 40}, {700, 80}}, 60.0f, Color::White());
    manager.showHighscore = engine::AddText(scene, box, "showHighscore", "",
                                            {{0.5f, 0.5f}, {0, -45}, {700, 64}}, 46.0f, palette::kSoftWhite);
    // The panel moves under the pointer while it slides in: the button acts on the press, so a
    // tap anywhere it is drawn plays again, however far the panel moves before the release.
    engine::Button& restart = engine::AddButton(scene, box, "restartButton", "Play again",
                                                {{0.5f, 0.5f}, {0, -200}, {440, 120}}, nullptr, 56.0f);
    restart.onPointerDown = engine::Bind(manager, &MGameManager::RestartGame);
    restart.color = palette::kPaleGreen;
    restart.gameObject().FindChild("restartButtonLabel")->GetComponent<engine::Text>()->color =
        palette::kDarkLabel;
    // The game manager shows the end screen when the game ends.
    screen.SetActive(false);
    manager.gameOverCanvas = canvas;
    manager.panel = box;
}

StartCanvas AddStartCanvas(Scene& scene) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "startCanvas", kStartSortingOrder);
    engine::Image& panel = engine::AddImage(scene, canvas.gameObject(), "startPanel",
                                            {{0.5f, 0.5f}, {0, 0}, kStartPanelSize}, palette::kPanel);
    panel.cornerRadius = 36.0f;
    engine::GameObject& box = panel.gameObject();
    AddBoldText(scene, box, "startTitle", "Line defence", {{0.5f, 0.5f}, {0, 220}, {820, 100}}, 80.0f,
                palette::kGold);
    StartCanvas made;
    made.canvas = canvas;
    made.howToPlay = engine::AddText(scene, box, "howToPlay", "", {{0.5f, 0.5f}, {0, 10}, {820, 300}}, 38.0f,
                                     palette::kSoftWhite);
    made.startHint =
        AddBoldText(scene, box, "startHint", "", {{0.5f, 0.5f}, {0, -215}, {800, 80}}, 56.0f, Color::White());
    return made;
}

}  // namespace linedefence::parts
