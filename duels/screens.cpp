#include "duels/screens.h"

#include "common/number_text.h"
#include "engine/components/ui_build.h"

namespace duels::screens {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Layout;
using engine::Scene;

namespace palette {
constexpr Color kPanel{0.10f, 0.11f, 0.18f, 0.92f};
constexpr Color kTitle{1.0f, 0.82f, 0.30f, 1.0f};
constexpr Color kLine{0.92f, 0.93f, 0.97f, 1.0f};
constexpr Color kPlay{0.25f, 0.66f, 0.32f, 1.0f};
constexpr Color kScore{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kScorePlate{0.06f, 0.06f, 0.10f, 0.62f};
constexpr Color kLabel{1.0f, 0.86f, 0.45f, 1.0f};
constexpr Color kWinner{1.0f, 0.84f, 0.28f, 1.0f};
constexpr Color kThumb{0.78f, 0.18f, 0.16f, 0.85f};
}  // namespace palette

constexpr int kOverlayOrder = 1;
constexpr int kScreenOrder = 2;
constexpr float kPanelWidth = 900.0f;
constexpr float kLineWidth = 860.0f;

engine::Text& AddLine(Scene& scene, GameObject& parent, std::string name, std::string text, Layout layout,
                      float fontSize, Color color, bool bold = false) {
    engine::Text& line =
        engine::AddText(scene, parent, std::move(name), std::move(text), layout, fontSize, color);
    line.bold = bold;
    return line;
}

engine::Image& AddPanel(Scene& scene, GameObject& parent, Layout layout) {
    engine::Image& panel = engine::AddImage(scene, parent, "panel", layout, palette::kPanel);
    panel.cornerRadius = 36.0f;
    return panel;
}

engine::Button& AddWideButton(Scene& scene, GameObject& parent, std::string name, std::string label,
                              Layout layout, std::function<void()> onClick) {
    engine::Button& button = engine::AddButton(scene, parent, std::move(name), std::move(label), layout,
                                               std::move(onClick), 56.0f);
    button.color = palette::kPlay;
    button.cornerRadius = 30.0f;
    button.keepsPointer = true;
    return button;
}

// The start and end panels hang from the top of the screen: on a phone held upright the duel
// shows below them.
GameObject& AddPlayCanvas(Scene& scene, MatchManager& manager, const Texts& texts) {
    GameObject& root = engine::AddCanvas(scene, "playCanvas", kScreenOrder).gameObject();
    GameObject& panel = AddPanel(scene, root, {{0.5f, 1}, {0, -560}, {kPanelWidth, 720}}).gameObject();
    AddLine(scene, panel, "title", texts.title, {{0.5f, 0.5f}, {0, 250}, {kLineWidth, 120}}, 100.0f,
            palette::kTitle, true);
    float y = 120.0f;
    for (std::size_t i = 0; i < texts.howToPlay.size(); ++i, y -= 66.0f) {
        AddLine(scene, panel, "howToPlay" + common::ToText(static_cast<int>(i) + 1), texts.howToPlay[i],
                {{0.5f, 0.5f}, {0, y}, {kLineWidth, 60}}, 38.0f, palette::kLine);
    }
    AddLine(scene, panel, "target", "First to " + common::ToText(manager.maxScore) + " points wins",
            {{0.5f, 0.5f}, {0, -110}, {kLineWidth, 60}}, 38.0f, palette::kLabel);
    AddWideButton(scene, panel, "playButton", "Play", {{0.5f, 0.5f}, {0, -240}, {420, 130}},
                  engine::Bind(manager, &MatchManager::StartGame));
    return root;
}

// The scores stand at the top middle, clear of the back button's corner.
GameObject& AddGameCanvas(Scene& scene, MatchManager& manager, const Texts& texts) {
    GameObject& root = engine::AddCanvas(scene, "gameCanvas", kOverlayOrder).gameObject();
    engine::Image& plate =
        engine::AddImage(scene, root, "scorePlate", {{0.5f, 1}, {0, -108}, {620, 190}}, palette::kScorePlate);

    plate.cornerRadius = 30.0f;
    plate.blocksPointer = false;
    manager.scoreText1 = AddLine(scene, root, "scoreText1", "0", {{0.5f, 1}, {-150, -80}, {260, 124}}, 92.0f,
                                 palette::kScore, true);
    manager.scoreText2 = AddLine(scene, root, "scoreText2", "0", {{0.5f, 1}, {150, -80}, {260, 124}}, 92.0f,
                                 palette::kScore, true);
    AddLine(scene, root, "dash", "-", {{0.5f, 1}, {0, -80}, {60, 124}}, 92.0f, palette::kScore, true);
    AddLine(scene, root, "player1Label", texts.player1, {{0.5f, 1}, {-150, -172}, {260, 48}}, 34.0f,
            palette::kLabel);
    AddLine(scene, root, "player2Label", texts.player2, {{0.5f, 1}, {150, -172}, {260, 48}}, 34.0f,
            palette::kLabel);
    return root;
}

GameObject& AddEndCanvas(Scene& scene, MatchManager& manager) {
    GameObject& root = engine::AddCanvas(scene, "endCanvas", kScreenOrder).gameObject();
    GameObject& panel = AddPanel(scene, root, {{0.5f, 1}, {0, -480}, {kPanelWidth, 440}}).gameObject();
    manager.winnerText = AddLine(scene, panel, "winnerText", "", {{0.5f, 0.5f}, {0, 110}, {kLineWidth, 130}},
                                 84.0f, palette::kWinner, true);

    AddLine(scene, panel, "again", "Another match?", {{0.5f, 0.5f}, {0, 0}, {kLineWidth, 60}}, 40.0f,
            palette::kLine);
    AddWideButton(scene, panel, "restartButton", "Play again", {{0.5f, 0.5f}, {0, -120}, {460, 130}},
                  engine::Bind(manager, &MatchManager::Restart));
    return root;
}

}  // namespace

// The screens start hidden: the manager shows the one the stored match calls for before the first
// frame, and no control of another screen may take a press in the meantime.
GameObject& AddScreens(Scene& scene, MatchManager& manager, const Texts& texts) {
    manager.playCanvas = AddPlayCanvas(scene, manager, texts);
    manager.gameCanvas = AddGameCanvas(scene, manager, texts);
    manager.endCanvas = AddEndCanvas(scene, manager);
    for (GameObject* screen : {manager.playCanvas.Get(), manager.gameCanvas.Get(), manager.endCanvas.Get()})
        screen->SetActive(false);
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    return *manager.gameCanvas;
}

engine::Button& AddThumbButton(Scene& scene, GameObject& overlay, std::string name, std::string label,
                               std::function<void()> onPress) {
    engine::Button& button = engine::AddButton(scene, overlay, std::move(name), std::move(label),
                                               {{1, 0}, {-150, 140}, {220, 220}}, {}, 56.0f);
    button.onPointerDown = std::move(onPress);
    button.color = palette::kThumb;
    button.cornerRadius = 110.0f;

    button.keepsPointer = true;

    return button;
}

}  // namespace duels::screens
