/*
 * Builds the start, in-match and end canvases and keeps their look in step with the number of
 * players and the way a phone is held. AddScreens creates a PlayersView, and the canvas builders
 * store what they make in it and in the manager, which later shows, hides and fills those same
 * objects. The buttons call the manager directly. Each late frame the view compares the manager's
 * mode and the screen's shape with what it last applied, and recolours, relabels and rearranges
 * only on a change.
 */
#include "duels/screens.h"

#include "common/number_text.h"
#include "duels/text_pulse.h"
#include "engine/components/ui_build.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"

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
// For the button of the mode not in force; Apply gives the other one kChosenControl and swaps them
// when the mode changes.
constexpr Color kOtherControl{0.20f, 0.36f, 0.70f, 1.0f};
constexpr Color kScore{1.0f, 1.0f, 1.0f, 1.0f};
// Opaque enough that the light scores and labels keep 4.5:1 over a white background.
constexpr Color kScorePlate{0.06f, 0.06f, 0.10f, 0.75f};
constexpr Color kLabel{1.0f, 0.86f, 0.45f, 1.0f};
constexpr Color kWinner{1.0f, 0.84f, 0.28f, 1.0f};
constexpr Color kThumb{0.66f, 0.12f, 0.10f, 1.0f};
}  // namespace palette

constexpr int kOverlayOrder = 1;
constexpr int kScreenOrder = 2;
constexpr float kPanelWidth = 900.0f;
constexpr float kLineWidth = 860.0f;

// The in-match scores and labels: side by side at the top middle or, on a phone lying flat between
// two players, each in the middle of its player's end of the screen.
struct Spot {
    Layout score;
    Layout label;
};
// Each Layout is an anchor as a fraction of the screen, an offset from it and a size. Here the
// anchor is the top middle, so negative heights go down: a score covers 18 to 142 below the edge,
// its label 148 to 196.
constexpr Spot kSideBySide[2] = {{{{0.5f, 1}, {-150, -80}, {260, 124}}, {{0.5f, 1}, {-150, -172}, {260, 48}}},
                                 {{{0.5f, 1}, {150, -80}, {260, 124}}, {{0.5f, 1}, {150, -172}, {260, 48}}}};
// On a phone lying flat the players sit at its ends: each one's score and label are turned to face
// them (the label nearer the edge, under the score as its player reads it).
constexpr Spot kAtEnds[2] = {{{{0, 0.5f}, {200, 0}, {124, 260}}, {{0, 0.5f}, {110, 0}, {48, 260}}},
                             {{{1, 0.5f}, {-200, 0}, {124, 260}}, {{1, 0.5f}, {-110, 0}, {48, 260}}}};
constexpr int kFacingTheLeftEnd = 3;   // quarter turns: the text reads from the screen's left edge
constexpr int kFacingTheRightEnd = 1;  // and from its right edge
// Each plate backs one player's score and label. The left one spans 40 to 290 from its edge,
// around the label at 86 to 134 and the score at 138 to 262, so moving a spot in kAtEnds may need
// a change here too.
constexpr Layout kEndPlate[2] = {{{0, 0.5f}, {165, 0}, {250, 300}}, {{1, 0.5f}, {-165, 0}, {250, 300}}};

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
    // Only a starting colour for the two start buttons, which Apply recolours; the restart button
    // keeps it.
    button.color = kChosenControl;
    button.cornerRadius = 30.0f;
    button.keepsPointer = true;
    return button;
}

void SetLayout(engine::Widget& widget, const Layout& layout) {
    widget.anchor = layout.anchor;
    widget.position = layout.position;
    widget.size = layout.size;
}

// The start and end panels hang from the top of the screen: on a phone held upright the duel
// shows below them.
GameObject& AddPlayCanvas(Scene& scene, MatchManager& manager, const Texts& texts, PlayersView& view) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "playCanvas", kScreenOrder);
    // Space is the fighters' jump, whatever shows: the focus works with Return and the pad.
    canvas.keysOfTheScreen = {engine::Key::Space};
    GameObject& root = canvas.gameObject();
    // The panel's middle is 560 below the top of the screen, so it covers 200 to 920 below it. Its
    // children are placed from the panel's own middle.
    GameObject& panel = AddPanel(scene, root, {{0.5f, 1}, {0, -560}, {kPanelWidth, 720}}).gameObject();
    AddLine(scene, panel, "title", texts.title, {{0.5f, 0.5f}, {0, 265}, {kLineWidth, 120}}, 100.0f,
            palette::kTitle, true);
    float y = 160.0f;
    // Lines go down in steps of 60 from 160: three stand at 160, 100 and 40. A fourth, at -20,
    // would run into the target line at -30.
    for (std::size_t i = 0; i < texts.howToPlay.size(); ++i, y -= 60.0f) {
        AddLine(scene, panel, "howToPlay" + common::ToText(static_cast<int>(i) + 1), texts.howToPlay[i],
                {{0.5f, 0.5f}, {0, y}, {kLineWidth, 56}}, 36.0f, palette::kLine);
    }
    // The text is made once, here, so maxScore must be set on the manager before the screens are
    // added.
    AddLine(scene, panel, "target", "First to " + common::ToText(manager.maxScore) + " points wins",
            {{0.5f, 0.5f}, {0, -30}, {kLineWidth, 56}}, 36.0f, palette::kLabel);
    // ScreenPresser finds this button, the two-player one and the restart button by their object
    // paths, so renaming one or its parents means changing the path there as well.
    view.onePlayerButton =
        AddWideButton(scene, panel, "playButton", "Play", {{0.5f, 0.5f}, {-215, -150}, {390, 120}},
                      engine::Bind(manager, &MatchManager::StartGame));
    view.twoPlayersButton =
        AddWideButton(scene, panel, "twoPlayersButton", "2 Players", {{0.5f, 0.5f}, {215, -150}, {390, 120}},
                      engine::Bind(manager, &MatchManager::StartTwoPlayers));
    AddLine(scene, panel, "twoPlayersHowTo", texts.twoPlayers, {{0.5f, 0.5f}, {0, -275}, {kLineWidth, 56}},
            32.0f, palette::kLine);
    return root;
}

engine::Text& AddScore(Scene& scene, GameObject& root, std::string name) {
    // The layout is left empty because Place sets it, and sets it again whenever the arrangement
    // changes.
    engine::Text& score = AddLine(scene, root, std::move(name), "0", {}, 92.0f, palette::kScore, true);
    // The pulse must sit on the text's own object: after a point the manager looks for it there to
    // flash the changed score.
    score.gameObject().AddComponent<TextPulse>().text = score;
    return score;
}

// The scores stand at the top middle, clear of the back button's corner.
GameObject& AddGameCanvas(Scene& scene, MatchManager& manager, PlayersView& view) {
    GameObject& root = engine::AddCanvas(scene, "gameCanvas", kOverlayOrder).gameObject();
    // Covers 13 to 203 below the top and 310 to either side, enough for both scores and labels in
    // kSideBySide.
    engine::Image& plate =
        engine::AddImage(scene, root, "scorePlate", {{0.5f, 1}, {0, -108}, {620, 190}}, palette::kScorePlate);
    plate.cornerRadius = 30.0f;
    // A backdrop only: presses go through it to what lies beneath.
    plate.blocksPointer = false;
    view.scorePlate = plate.gameObject();
    // One parent for both end plates, so that Place shows or hides them with a single call.
    GameObject& plates = scene.CreateObject("endPlates", &root);
    for (int i = 0; i < 2; ++i) {
        engine::Image& half = engine::AddImage(scene, plates, "endPlate" + common::ToText(i + 1),
                                               kEndPlate[i], palette::kScorePlate);
        half.cornerRadius = 30.0f;
        half.blocksPointer = false;
    }
    view.endPlates = plates;
    manager.scoreText1 = AddScore(scene, root, "scoreText1");
    manager.scoreText2 = AddScore(scene, root, "scoreText2");
    view.dash =
        AddLine(scene, root, "dash", "-", {{0.5f, 1}, {0, -80}, {60, 124}}, 92.0f, palette::kScore, true)
            .gameObject();
    view.playerLabel1 = AddLine(scene, root, "player1Label", "", {}, 34.0f, palette::kLabel);
    view.playerLabel2 = AddLine(scene, root, "player2Label", "", {}, 34.0f, palette::kLabel);
    // Two empty groups for the thumb buttons of each mode. Apply shows one of them on a phone and
    // neither elsewhere.
    view.onePlayerThumbs = scene.CreateObject("onePlayer", &root);
    view.twoPlayerThumbs = scene.CreateObject("twoPlayers", &root);
    return root;
}

GameObject& AddEndCanvas(Scene& scene, MatchManager& manager) {
    GameObject& root = engine::AddCanvas(scene, "endCanvas", kScreenOrder).gameObject();
    GameObject& panel = AddPanel(scene, root, {{0.5f, 1}, {0, -480}, {kPanelWidth, 440}}).gameObject();
    // Both texts start empty; GameOver fills them in when the match is decided.
    manager.winnerText = AddLine(scene, panel, "winnerText", "", {{0.5f, 0.5f}, {0, 135}, {kLineWidth, 120}},
                                 84.0f, palette::kWinner, true);
    manager.finalScoreText = AddLine(scene, panel, "finalScoreText", "",
                                     {{0.5f, 0.5f}, {0, 40}, {kLineWidth, 80}}, 64.0f, palette::kScore, true);
    AddLine(scene, panel, "again", "Another match?", {{0.5f, 0.5f}, {0, -40}, {kLineWidth, 50}}, 36.0f,
            palette::kLine);
    AddWideButton(scene, panel, "restartButton", "Play again", {{0.5f, 0.5f}, {0, -140}, {460, 120}},
                  engine::Bind(manager, &MatchManager::Restart));
    return root;
}

}  // namespace

// The screens start hidden: the manager shows the one the stored match calls for before the first
// frame, and no control of another screen may take a press in the meantime.
PlayersView& AddScreens(Scene& scene, MatchManager& manager, const Texts& texts) {
    // The view and the canvases need each other's references: the builders fill in the view's, and
    // the manager's canvas and text references must be set before its OnStart, which uses them at
    // once.
    auto& view = scene.CreateObject("playersView").AddComponent<PlayersView>();
    view.manager = manager;
    manager.playCanvas = AddPlayCanvas(scene, manager, texts, view);
    manager.gameCanvas = AddGameCanvas(scene, manager, view);
    manager.endCanvas = AddEndCanvas(scene, manager);
    for (GameObject* screen : {manager.playCanvas.Get(), manager.gameCanvas.Get(), manager.endCanvas.Get()})
        screen->SetActive(false);
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    return view;
}

engine::Button& AddThumbButton(Scene& scene, GameObject& parent, std::string name, std::string label,
                               bool leftCorner, std::function<void()> onPress) {
    // Centred 150 in from the side and 140 up, the 220 square leaves 40 free at the side and 30 at
    // the bottom.
    const Layout corner =
        leftCorner ? Layout{{0, 0}, {150, 140}, {220, 220}} : Layout{{1, 0}, {-150, 140}, {220, 220}};
    engine::Button& button =
        engine::AddButton(scene, parent, std::move(name), std::move(label), corner, {}, 56.0f);
    // Acts on the touch itself, not on a completed click, so the click handler above is left empty
    // and a thumb's press takes effect without waiting for its release.
    button.onPointerDown = std::move(onPress);
    button.color = palette::kThumb;
    // Half of the 220 size, which makes the button a circle; change the two together.
    button.cornerRadius = 110.0f;
    button.keepsPointer = true;
    return button;
}

// Polls rather than being told, because the mode can change without a reload, when a start button
// is pressed, and the screen's shape when a phone is turned. The manager has set its mode by the
// time this runs, so a new match shows the right labels in the same frame.
void PlayersView::OnLateFrame() {
    const engine::Input& in = input();
    const bool two = manager->twoPlayers;
    // Only a two-player match on a wide mobile screen counts: 2400 by 1080 is flat for two
    // players, but not for one, nor when held as 1080 by 2400.
    const bool flat = two && in.MobilePlatform() && in.ScreenWidth() > in.ScreenHeight();
    // The applied_ test lets the first frame through even when both values equal their defaults;
    // without it the scores and labels would keep their empty layouts.
    if (applied_ && two == twoPlayers_ && flat == flat_) return;
    Apply(two, flat);
}

void PlayersView::Apply(bool twoPlayers, bool flat) {
    applied_ = true;
    twoPlayers_ = twoPlayers;
    flat_ = flat;
    playerLabel1->text = twoPlayers ? "Player 1" : "You";
    playerLabel2->text = twoPlayers ? "Player 2" : "Computer";
    onePlayerButton->color = twoPlayers ? palette::kOtherControl : kChosenControl;
    twoPlayersButton->color = twoPlayers ? kChosenControl : palette::kOtherControl;
    const bool phone = input().MobilePlatform();
    // The groups depend on the mode alone, not on how the phone is held, so turning it keeps the
    // same buttons.
    onePlayerThumbs->SetActive(phone && !twoPlayers);
    twoPlayerThumbs->SetActive(phone && twoPlayers);
    Place(flat);
}

void PlayersView::Place(bool flat) {
    // The shared plate and the dash belong between scores standing side by side; at the ends each
    // player has a plate instead.
    scorePlate->SetActive(!flat);
    dash->SetActive(!flat);
    endPlates->SetActive(flat);
    const Spot* places = flat ? kAtEnds : kSideBySide;
    SetLayout(*playerLabel1, places[0].label);
    SetLayout(*playerLabel2, places[1].label);
    SetLayout(*manager->scoreText1, places[0].score);
    SetLayout(*manager->scoreText2, places[1].score);
    // Zero is set explicitly, so that text turned for a flat phone comes upright again when the
    // phone is raised or a one-player match starts.
    const int left = flat ? kFacingTheLeftEnd : 0;
    const int right = flat ? kFacingTheRightEnd : 0;
    playerLabel1->quarterTurns = left;
    manager->scoreText1->quarterTurns = left;
    playerLabel2->quarterTurns = right;
    manager->scoreText2->quarterTurns = right;
}

}  // namespace duels::screens
