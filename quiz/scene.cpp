/*
 * Builds the whole quiz scene in code and registers it with the engine, along with its bot and
 * operations. The component objects are made first, since the buttons are bound to them; each
 * screen is then built on a canvas of its own, and Game and UI keep references to the parts that
 * change later. Widgets with separate landscape and portrait places get both through ScreenLayout;
 * the rest carry one layout that fits either box. Object names matter beyond this code: QuizBot
 * finds its controls by paths such as "gameCanvas/checkButton".
 */
#include "quiz/scene.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/number_text.h"
#include "engine/components/camera.h"
#include "engine/components/ui_build.h"
#include "engine/core/scene.h"
#include "engine/core/scene_registry.h"
#include "quiz/bot.h"
#include "quiz/game.h"
#include "quiz/keypad.h"
#include "quiz/screen_layout.h"
#include "quiz/ui.h"

namespace quiz {

namespace {

using engine::Color;
using engine::Layout;

// One question per level, easiest first: sums, differences, products, whole quotients, then mixed.
const std::vector<Question> kQuestions = {
    {"2 + 3 = ?", 5},          {"7 + 5 = ?", 12},         {"9 - 4 = ?", 5},       {"15 - 8 = ?", 7},
    {"3 x 4 = ?", 12},         {"18 / 3 = ?", 6},         {"24 + 38 = ?", 62},    {"73 - 29 = ?", 44},
    {"7 x 8 = ?", 56},         {"63 / 9 = ?", 7},         {"125 + 276 = ?", 401}, {"402 - 187 = ?", 215},
    {"12 x 12 = ?", 144},      {"144 / 12 = ?", 12},      {"25 x 16 = ?", 400},   {"256 / 8 = ?", 32},
    {"999 + 1234 = ?", 2233},  {"5000 - 2468 = ?", 2532}, {"37 x 23 = ?", 851},   {"1008 / 24 = ?", 42},
    {"(48 + 36) / 7 = ?", 12}, {"12 x 15 - 45 = ?", 135}, {"2025 / 45 = ?", 45},  {"999 x 9 = ?", 8991},
};

// Everything is laid out on a 1920x1080 reference canvas: on landscape screens inside a centred
// 1600x900 box, which stays on screen from 4:3 desktops to 20:9 phones held sideways; on a phone held
// upright (a canvas under 1640 reference pixels wide) stacked inside a centred 940x1700 box.
// The controls are pale with dark labels, which stand out from the dark background and panels;
// the texts are light.
namespace palette {
constexpr Color kBackground{0.13f, 0.16f, 0.32f, 1};
constexpr Color kPanel{0.20f, 0.24f, 0.45f, 0.92f};
// Black at 60 percent, so the quiz screen stays visible but dimmed behind an overlay.
constexpr Color kShade{0, 0, 0, 0.6f};
constexpr Color kGold{1.0f, 0.83f, 0.28f, 1};
constexpr Color kSoftWhite{0.90f, 0.92f, 1.0f, 1};
// Used for the button labels and the entry's text; a new button colour has to be pale enough for
// this to be read on it.
constexpr Color kInk{0.10f, 0.10f, 0.20f, 1};
constexpr Color kWrong{1.0f, 0.62f, 0.62f, 1};
constexpr Color kGreen{0.45f, 0.85f, 0.55f, 1};
constexpr Color kBlue{0.55f, 0.75f, 1.0f, 1};
constexpr Color kRed{1.0f, 0.60f, 0.60f, 1};
constexpr Color kOrange{1.0f, 0.74f, 0.40f, 1};
constexpr Color kPurple{0.72f, 0.66f, 1.0f, 1};
// The two overlay panels are opaque, unlike kPanel, so the question and keys beneath do not show
// through behind their text.
constexpr Color kRightPanel{0.06f, 0.26f, 0.15f, 1};
constexpr Color kFinishedPanel{0.18f, 0.12f, 0.36f, 1};
// The level buttons by difficulty, a quarter of the levels each.
constexpr std::array<Color, 4> kDifficulty = {kGreen, kBlue, kOrange, kRed};
}  // namespace palette

// The middle of the parent. Positions given with it are offsets from there with y upwards, so the
// menu title at 300 is above the Quit button at -300.
constexpr engine::Vector2 kCentre{0.5f, 0.5f};

// Overlays sit above the quiz screen; their shade swallows presses meant for the controls beneath.
constexpr int kRightSortingOrder = 5;
// Above the right-answer screen. Keypad and QuizBot both test for the finished screen ahead of the
// right-answer one, so the two orders must keep this ranking or a key would act on the covered
// screen.
constexpr int kFinishedSortingOrder = 6;

// The returned title lets the caller place it or keep it: AddQuestionArea stores two of them in
// Game, which rewrites their text for each question.
engine::Text& AddTitle(engine::Scene& scene, engine::GameObject& parent, std::string name, std::string text,
                       Layout layout, float fontSize, Color color = palette::kGold) {
    engine::Text& title =
        engine::AddText(scene, parent, std::move(name), std::move(text), layout, fontSize, color);
    title.bold = true;
    return title;
}

engine::Button& AddColouredButton(engine::Scene& scene, engine::GameObject& parent, std::string name,
                                  std::string label, Layout layout, Color color,
                                  std::function<void()> onClick, float fontSize = 56.0f) {
    engine::Button& button = engine::AddButton(scene, parent, std::move(name), std::move(label), layout,
                                               std::move(onClick), fontSize);
    button.color = color;
    // The label is a Text on or below the button's object. It is used without a null check, so
    // this helper relies on AddButton having made one.
    button.gameObject().GetComponentInChildren<engine::Text>()->color = palette::kInk;
    return button;
}

engine::Image& AddPanel(engine::Scene& scene, engine::GameObject& parent, std::string name, Layout layout,
                        Color color) {
    engine::Image& panel = engine::AddImage(scene, parent, std::move(name), layout, color);
    panel.cornerRadius = 32.0f;
    return panel;
}

// A full-screen dimmer that takes every press that no control of its own canvas takes.
void AddShade(engine::Scene& scene, engine::GameObject& parent, std::string name) {
    // Far larger than the 1920x1080 reference canvas, so a screen of another shape shows no
    // uncovered edge. The overlays add it before their panel, texts and buttons, which belong in
    // front of it.
    engine::AddImage(scene, parent, std::move(name), {{0.5f, 0.5f}, {}, {6000, 6000}}, palette::kShade);
}

void AddCamera(engine::Scene& scene) {
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.SetPosition({0, 0, -10});
    // The builders here add no backdrop image to the menu or quiz screens, so this colour is what
    // lies behind their widgets.
    cameraObject.AddComponent<engine::Camera>().backgroundColor = palette::kBackground;
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
}

// Puts one symbol in each corner of the menu. The places keep the 260x300 boxes inside the layout
// boxes: in landscape 650 + 130 = 780 of 800 sideways, in portrait 330 + 130 = 460 of 470.
void AddMenuDecoration(engine::Scene& scene, engine::GameObject& menu, ScreenLayout& layout) {
    struct Symbol {
        const char* text;
        engine::Vector2 landscape;
        engine::Vector2 portrait;
        Color color;
    };
    const std::array<Symbol, 4> symbols = {{
        {"+", {-650, 250}, {-330, 640}, {0.30f, 0.80f, 0.50f}},
        {"-", {650, 250}, {330, 640}, {0.40f, 0.62f, 1.00f}},
        {"x", {-650, -250}, {-330, -640}, {1.00f, 0.60f, 0.25f}},
        {"=", {650, -250}, {330, -640}, {1.00f, 0.45f, 0.50f}},
    }};
    const engine::Vector2 size{260, 300};
    for (const Symbol& symbol : symbols) {
        engine::Text& text = AddTitle(scene, menu, std::string("symbol ") + symbol.text, symbol.text, {},
                                      220.0f, symbol.color);
        layout.Place(text, {kCentre, symbol.landscape, size}, {kCentre, symbol.portrait, size});
    }
}

// The title and subtitle need two layouts because their 1060 width does not fit the 940 wide
// portrait box. The 560 wide buttons fit both boxes where they stand and so skip ScreenLayout.
engine::Canvas& AddMainMenu(engine::Scene& scene, UI& ui, ScreenLayout& layout) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "menuCanvas");
    engine::GameObject& menu = canvas.gameObject();
    AddMenuDecoration(scene, menu, layout);
    layout.Place(AddTitle(scene, menu, "menuTitle", "Math Quiz", {}, 140.0f),
                 {kCentre, {0, 300}, {1060, 180}}, {kCentre, {0, 420}, {940, 180}});
    // The portrait box is narrower but 130 high instead of 70, which leaves room for the sentence
    // to wrap onto a second line.
    layout.Place(engine::AddText(scene, menu, "subtitle", "One sum per level. How far can you go?", {}, 46.0f,
                                 palette::kSoftWhite),
                 {kCentre, {0, 185}, {1060, 70}}, {kCentre, {0, 240}, {900, 130}});
    AddColouredButton(scene, menu, "playButton", "Play", {kCentre, {0, 20}, {560, 130}}, palette::kGreen,
                      engine::Bind(ui, &UI::Play), 64.0f);
    AddColouredButton(scene, menu, "levelsButton", "Levels", {kCentre, {0, -140}, {560, 130}}, palette::kBlue,
                      engine::Bind(ui, &UI::LevelMenu), 64.0f);
    AddColouredButton(scene, menu, "quitButton", "Quit", {kCentre, {0, -300}, {560, 130}}, palette::kRed,
                      engine::Bind(ui, &UI::Exit), 64.0f);
    return canvas;
}

// The place of a level's button in a grid of `columns`, its top row at `topRowY`.
engine::Layout LevelButtonLayout(int level, int columns, float topRowY) {
    constexpr float kPitchX = 230.0f;
    constexpr float kPitchY = 150.0f;
    // Centres the row on x = 0. With six columns, level 0 lands at (0 - 2.5) * 230 = -575 and
    // level 5 at 575; with four, the ends are at -345 and 345.
    const float x = (static_cast<float>(level % columns) - static_cast<float>(columns - 1) / 2.0f) * kPitchX;
    // Rows go downwards from the top one. With six columns, level 23 is in row 23 / 6 = 3, at 230
    // - 3 * 150 = -220.
    const float y = topRowY - static_cast<float>(level / columns) * kPitchY;
    return {kCentre, {x, y}, {190, 120}};
}

// One button per level, labelled with the level's number counted from 1: in rows of six on a
// landscape screen, of four on a portrait one.
void AddLevelButtons(engine::Scene& scene, engine::GameObject& menu, Game& game, ScreenLayout& layout) {
    // The grid follows the question list, which must be filled in beforehand. The 24 levels make
    // four rows in landscape and six in portrait; one more row would run into the Back button in
    // either, so more levels need a new pitch or top row.
    const int count = static_cast<int>(game.questions.size());
    for (int level = 0; level < count; ++level) {
        const std::string number = common::ToText(level + 1);
        // Multiplying before dividing splits the levels into four even bands: of 24, level 5 gives
        // 20 / 24 = 0 and level 6 gives 24 / 24 = 1. As level is below count the index stays under
        // 4, and with no questions the loop never divides.
        const Color color = palette::kDifficulty[static_cast<std::size_t>(level * 4 / count)];
        // The name and label count from 1 but the bound argument from 0, so "level1" calls
        // LoadLevel(0). QuizBot looks for "level1" both to recognise this screen and to start
        // over.
        engine::Button& button = AddColouredButton(scene, menu, "level" + number, number, {}, color,
                                                   engine::Bind(game, &Game::LoadLevel, level), 60.0f);
        button.focusFirst = level == 0;  // not the larger Back
        layout.Place(button, LevelButtonLayout(level, 6, 230.0f), LevelButtonLayout(level, 4, 440.0f));
    }
}

engine::Canvas& AddLevelMenu(engine::Scene& scene, Game& game, UI& ui, ScreenLayout& layout) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "levelCanvas");
    engine::GameObject& menu = canvas.gameObject();
    layout.Place(AddTitle(scene, menu, "levelTitle", "Choose a level", {}, 80.0f),
                 {kCentre, {0, 390}, {1200, 110}}, {kCentre, {0, 640}, {900, 110}});
    AddLevelButtons(scene, menu, game, layout);
    layout.Place(AddColouredButton(scene, menu, "levelBackButton", "Back", {}, palette::kPurple,
                                   engine::Bind(ui, &UI::BackToMenu)),
                 {kCentre, {0, -380}, {320, 110}}, {kCentre, {0, -540}, {320, 110}});
    return canvas;
}

// The question, the level and the entry on the left (on top, upright); the wrong-answer message
// under them.
void AddQuestionArea(engine::Scene& scene, engine::GameObject& screen, Game& game, ScreenLayout& layout) {
    layout.Place(AddPanel(scene, screen, "questionPanel", {}, palette::kPanel),
                 {kCentre, {-330, 60}, {860, 520}}, {kCentre, {0, 470}, {900, 500}});
    // Created empty, as is the question text: Game::LoadQuestion fills both whenever a level is
    // opened, so they must be stored in Game before any level is.
    game.levelText = AddTitle(scene, screen, "levelText", "", {}, 60.0f);
    layout.Place(*game.levelText, {kCentre, {-330, 390}, {420, 90}}, {kCentre, {0, 800}, {420, 90}});
    game.questionText = AddTitle(scene, screen, "questionText", "", {}, 110.0f, engine::Color::White());
    layout.Place(*game.questionText, {kCentre, {-330, 210}, {820, 160}}, {kCentre, {0, 610}, {860, 160}});
    engine::GameObject& entryObject = scene.CreateObject("resultDisplay", &screen);
    engine::InputField& entry = entryObject.AddComponent<engine::InputField>();
    entry.placeholder = "?";
    entry.textColor = palette::kInk;
    // Read-only concerns the player's own editing. Game and Keypad write the entry's text
    // directly, and a field that also took typing could enter a digit key a second time.
    entry.readOnly = true;  // the pad and the keyboard fill it
    layout.Place(entry, {kCentre, {-330, 30}, {620, 130}}, {kCentre, {0, 400}, {620, 130}});
    game.resultDisplay = entry;
    engine::Text& wrong =
        engine::AddText(scene, screen, "wrongText", "Wrong answer, try again!", {}, 50.0f, palette::kWrong);
    layout.Place(wrong, {kCentre, {-330, -120}, {820, 80}}, {kCentre, {0, 270}, {860, 80}});
    wrong.bold = true;
    // Hidden until Game::WrongDisplay shows it for a second after a wrong answer. QuizBot holds
    // back its presses while it is visible, so leaving it active here would stall the bot at the
    // first question.
    wrong.gameObject().SetActive(false);
    game.wrongText = wrong;
}

// A phone-style pad: 1 2 3 on top, Clear and a wide 0 at the bottom; right of the question on a
// landscape screen, under it on a portrait one.
void AddNumberPad(engine::Scene& scene, engine::GameObject& screen, Game& game, ScreenLayout& layout) {
    // Lays out the pad once, around a centre, and uses the same key offsets for both orientations;
    // only the pad's centre and its panel move.
    struct Pad {
        engine::Vector2 centre;  // of the middle column and of the rows between the second and third
        engine::Vector2 panel;
    };
    constexpr Pad kLandscape{{420, 0}, {430, 0}};
    constexpr Pad kPortrait{{0, -330}, {0, -330}};
    // Pitches of 190 across and 150 down leave a gap of 20 between keys of 170x130. Changing a
    // pitch or the key size also means adjusting the panel and the wide 0 below.
    constexpr std::array<float, 3> kColumnX = {-190, 0, 190};
    constexpr std::array<float, 4> kRowY = {225, 75, -75, -225};
    const engine::Vector2 keySize{170, 130};
    const auto at = [&](const Pad& pad, float x, float y, engine::Vector2 size) {
        return engine::Layout{kCentre, pad.centre + engine::Vector2{x, y}, size};
    };
    // Gives a widget its landscape and portrait places from one offset, so the two pads cannot
    // drift apart in their key order.
    const auto place = [&](engine::Widget& widget, float x, float y, engine::Vector2 size) {
        layout.Place(widget, at(kLandscape, x, y, size), at(kPortrait, x, y, size));
    };
    engine::Image& panel = AddPanel(scene, screen, "padPanel", {}, palette::kPanel);
    layout.Place(panel, {kCentre, kLandscape.panel, {620, 660}}, {kCentre, kPortrait.panel, {620, 660}});
    for (int digit = 1; digit <= 9; ++digit) {
        // Digits count from 1, hence the - 1: 5 gives column 4 % 3 = 1 and row 4 / 3 = 1, the
        // middle of the second row, and 7 gives column 0 of the third.
        const auto column = static_cast<std::size_t>((digit - 1) % 3);
        const auto row = static_cast<std::size_t>((digit - 1) / 3);
        // QuizBot builds the path "gameCanvas/key" plus the digit when it answers on the pad, so
        // these names and "key0" must keep that form.
        engine::Button& key =
            AddColouredButton(scene, screen, "key" + common::ToText(digit), common::ToText(digit), {},
                              palette::kPurple, engine::Bind(game, &Game::NumInput, digit), 64.0f);
        key.focusFirst = digit == 1;  // an answer is typed before it is checked
        place(key, kColumnX[column], kRowY[row], keySize);
    }
    place(AddColouredButton(scene, screen, "clearButton", "Clear", {}, palette::kOrange,
                            engine::Bind(game, &Game::CleanDisplay), 44.0f),
          kColumnX[0], kRowY[3], keySize);
    // Spans the second and third columns: centred at (0 + 190) / 2 = 95 and 360 wide, it runs from
    // -85 to 275, the outer edges of the keys above it.
    place(AddColouredButton(scene, screen, "key0", "0", {}, palette::kPurple,
                            engine::Bind(game, &Game::NumInput, 0), 64.0f),
          (kColumnX[1] + kColumnX[2]) / 2.0f, kRowY[3], {360, 130});
}

engine::Canvas& AddQuizScreen(engine::Scene& scene, Game& game, UI& ui, ScreenLayout& layout) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "gameCanvas");
    // Keypad::OnFrame acts on Return while this screen is on top, rather than a button of this
    // canvas.
    canvas.keysOfTheScreen = {engine::Key::Return};  // it checks the answer typed
    engine::GameObject& screen = canvas.gameObject();
    // Back to the level menu, named after it, at the top right: the top-left corner is the pack's
    // round back button's, which leaves the quiz.
    layout.Place(AddColouredButton(scene, screen, "quizBackButton", "Levels", {}, palette::kBlue,
                                   engine::Bind(ui, &UI::BackToLevelMenu), 44.0f),
                 {kCentre, {690, 390}, {220, 90}}, {kCentre, {330, 800}, {220, 90}});
    // This call also sets the Game references to the entry and texts, which WireKeypad and
    // LoadQuestion depend on.
    AddQuestionArea(scene, screen, game, layout);
    AddNumberPad(scene, screen, game, layout);
    // Stands clear of the panels: in landscape its top edge is at -240, below the question panel's
    // -200; in portrait it is at -720, below the pad panel's -660.
    layout.Place(AddColouredButton(scene, screen, "checkButton", "Check", {}, palette::kGreen,
                                   engine::Bind(game, &Game::CheckAnswer), 60.0f),
                 {kCentre, {-330, -300}, {520, 120}}, {kCentre, {0, -780}, {520, 120}});
    return canvas;
}

// The 900 wide panel fits inside the 940 wide portrait box, so a single layout serves both
// orientations and no ScreenLayout is needed.
engine::Canvas& AddRightAnswerScreen(engine::Scene& scene, Game& game) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "rightCanvas", kRightSortingOrder);
    canvas.keysOfTheScreen = {engine::Key::Return};  // it goes on to the next level
    engine::GameObject& screen = canvas.gameObject();
    AddShade(scene, screen, "rightShade");
    AddPanel(scene, screen, "rightPanel", {{0.5f, 0.5f}, {}, {900, 540}}, palette::kRightPanel);
    AddTitle(scene, screen, "rightTitle", "Correct!", {{0.5f, 0.5f}, {0, 150}, {800, 130}}, 110.0f);
    engine::AddText(scene, screen, "rightMessage", "Well done, that is the right answer.",
                    {{0.5f, 0.5f}, {0, 40}, {860, 70}}, 44.0f);
    // Runs the same Game::NextLevel that Keypad calls for Return, so the button and the key cannot
    // differ in what they do.
    AddColouredButton(scene, screen, "nextButton", "Next", {{0.5f, 0.5f}, {0, -140}, {380, 130}},
                      palette::kOrange, engine::Bind(game, &Game::NextLevel), 60.0f);
    return canvas;
}

engine::Canvas& AddFinishedScreen(engine::Scene& scene, Game& game, UI& ui) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "finishedCanvas", kFinishedSortingOrder);
    engine::GameObject& screen = canvas.gameObject();
    AddShade(scene, screen, "finishedShade");
    AddPanel(scene, screen, "finishedPanel", {{0.5f, 0.5f}, {}, {940, 600}}, palette::kFinishedPanel);
    AddTitle(scene, screen, "finishedTitle", "Well done!", {{0.5f, 0.5f}, {0, 170}, {900, 150}}, 120.0f);
    engine::AddText(scene, screen, "finishedMessage", "You solved every level.",
                    {{0.5f, 0.5f}, {0, 50}, {900, 80}}, 56.0f);
    // The pair is symmetric about the middle: 400 wide at -220 and 220, they leave a gap of 40 and
    // reach 420 each way, inside the panel's 470.
    AddColouredButton(scene, screen, "startAgainButton", "Start again",
                      {{0.5f, 0.5f}, {-220, -150}, {400, 130}}, palette::kGreen,
                      engine::Bind(game, &Game::StartAgain), 52.0f);
    AddColouredButton(scene, screen, "menuButton", "Menu", {{0.5f, 0.5f}, {220, -150}, {400, 130}},
                      palette::kBlue, engine::Bind(ui, &UI::FinishedToMenu), 52.0f);
    return canvas;
}

// Takes over references already held by Game and UI, so it has to run after the quiz screen and
// all three canvases have been stored there.
void WireKeypad(Keypad& keypad, Game& game, UI& ui) {
    keypad.game = game;
    keypad.resultDisplay = game.resultDisplay;
    keypad.gameCanvas = ui.gameCanvas;
    keypad.rightCanvas = ui.rightCanvas;
    keypad.finishedCanvas = ui.finishedCanvas;
}

// Leaves just the menu canvas as it was created. The hidden canvases matter to logic as well as
// looks: Keypad and QuizBot tell the current screen by what is active or shown.
void OpenOnMainMenu(UI& ui) {
    ui.levelCanvas->gameObject().SetActive(false);
    ui.gameCanvas->gameObject().SetActive(false);
    ui.rightCanvas->gameObject().SetActive(false);
    ui.finishedCanvas->gameObject().SetActive(false);
}

}  // namespace

void BuildScene(engine::Scene& scene) {
    AddCamera(scene);
    // The components exist before any screen because the builders bind button presses to these
    // very objects.
    Game& game = scene.CreateObject("game").AddComponent<Game>();
    UI& ui = scene.CreateObject("uI").AddComponent<UI>();
    Keypad& keypad = scene.CreateObject("Keypad").AddComponent<Keypad>();
    ScreenLayout& layout = scene.CreateObject("ScreenLayout").AddComponent<ScreenLayout>();
    // Must come before AddLevelMenu, which makes one button for each question it finds here.
    game.questions = kQuestions;
    game.uI = ui;
    ui.game = game;
    ui.menuCanvas = AddMainMenu(scene, ui, layout);
    // The menu's widgets have been placed by now, but this is the first moment there is a canvas
    // to refer to.
    layout.reference = ui.menuCanvas;
    ui.levelCanvas = AddLevelMenu(scene, game, ui, layout);
    ui.gameCanvas = AddQuizScreen(scene, game, ui, layout);
    ui.rightCanvas = AddRightAnswerScreen(scene, game);
    ui.finishedCanvas = AddFinishedScreen(scene, game, ui);
    WireKeypad(keypad, game, ui);
    // Comes last, as it reaches through the canvas references set above. No level is loaded yet:
    // the question stays empty until Game::LoadLevel runs.
    OpenOnMainMenu(ui);
}

void Register(engine::SceneRegistry& registry) {
    registry.Add("quiz", BuildScene);
    // Goes by the same scene name as the builder. The factory makes a new bot on each call, so one
    // bot's memory of having solved every level does not carry over to the next.
    registry.AddBot("quiz", [] { return std::make_unique<QuizBot>(); });
    // The operation names are plain strings, so renaming a method leaves its registered name
    // unchanged unless it is edited here too.
    registry.AddOperation("Game.NumInput", &Game::NumInput);
    registry.AddOperation("Game.CleanDisplay", &Game::CleanDisplay);
    registry.AddOperation("Game.CheckAnswer", &Game::CheckAnswer);
    registry.AddOperation("Game.NextLevel", &Game::NextLevel);
    registry.AddOperation("Game.LoadLevel", &Game::LoadLevel);
    registry.AddOperation("Game.StartAgain", &Game::StartAgain);
    registry.AddOperation("UI.LevelMenu", &UI::LevelMenu);
    registry.AddOperation("UI.Play", &UI::Play);
    registry.AddOperation("UI.BackToLevelMenu", &UI::BackToLevelMenu);
    registry.AddOperation("UI.BackToMenu", &UI::BackToMenu);
    registry.AddOperation("UI.Exit", &UI::Exit);
    registry.AddOperation("UI.FinishedToMenu", &UI::FinishedToMenu);
}

}  // namespace quiz
