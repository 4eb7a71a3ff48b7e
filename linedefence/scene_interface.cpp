#include <string>
#include <utility>

#include "engine/components/ui_build.h"
#include "linedefence/scene_parts.h"

namespace linedefence::parts {

namespace {

using engine::Color;
using engine::Layout;
using engine::Scene;

namespace palette {
constexpr Color kCaption{0.62f, 0.70f, 0.90f, 1};
constexpr Color kPanel{0.10f, 0.12f, 0.22f, 0.94f};
constexpr Color kGold{1.0f, 0.83f, 0.28f, 1};
constexpr Color kReason{1.0f, 0.55f, 0.50f, 1};
constexpr Color kSoftWhite{0.88f, 0.91f, 1.0f, 1};
constexpr Color kGreen{0.20f, 0.68f, 0.38f, 1};
}  // namespace palette

constexpr int kGameOverSortingOrder = 10;

// The displays hang from the top edge, right of the corner that the back button keeps; the
// budget's column is the widest, for "infinite".
constexpr engine::Vector2 kTop{0.5f, 1.0f};
constexpr float kBudgetX = -190.0f;
constexpr float kTimeX = 40.0f;
constexpr float kScoreX = 240.0f;
constexpr float kCaptionY = -40.0f;
constexpr float kValueY = -100.0f;
constexpr float kNoticeY = -165.0f;

// The end panel rises from a little below the centre to "UICenter".
constexpr engine::Vector2 kPanelStart{0.0f, -140.0f};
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
    engine::AddText(scene, hud, std::string(name) + "Caption", caption, {kTop, {x, kCaptionY}, {width, 44}},
                    30.0f, palette::kCaption);
    return AddBoldText(scene, hud, name, "", {kTop, {x, kValueY}, {width, 76}}, 64.0f, Color::White());
}

engine::Text& AddNotice(Scene& scene, engine::GameObject& hud, const char* name, float x, float width) {
    engine::Text& notice =
        AddBoldText(scene, hud, name, "", {kTop, {x, kNoticeY}, {width, 50}}, 40.0f, Color::White());
    notice.gameObject().SetActive(false);
    return notice;
}

}  // namespace

Hud AddGameplayCanvas(Scene& scene) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "gameplayCanvas");
    engine::GameObject& hud = canvas.gameObject();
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
    engine::AddButton(scene, box, "restartButton", "Play again", {{0.5f, 0.5f}, {0, -200}, {440, 120}},
                      engine::Bind(manager, &MGameManager::RestartGame), 56.0f)
        .color = palette::kGreen;
    manager.gameOverCanvas = canvas;
    manager.panel = box;
}

}  // namespace linedefence::parts
