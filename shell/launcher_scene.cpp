/*
 * Builds the launcher's menu from a fixed list of mini-games: a tile for each, the settings
 * buttons and the exit dialog. A game's scene name is the key throughout: it finds the index that
 * the tile loads, the builder that makes the tile available and the caller's result shown under
 * the title. The tiles and settings buttons are then handed to LauncherGrid, which gives them
 * their places, so BuildLauncher must fill the grid before it calls Fit.
 */
#include "shell/launcher_scene.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/components/camera.h"
#include "engine/components/ui_build.h"
#include "engine/core/engine.h"
#include "shell/exit_confirmation.h"
#include "shell/launcher_grid.h"
#include "shell/launcher_settings.h"
#include "shell/shell.h"

namespace shell {

namespace {

// `scene` also names the tile's object, and with "Result" added the text under its title: "quiz"
// gives "quiz" and "quizResult".
struct MiniGame {
    std::string_view scene;
    std::string_view title;
    engine::Color color;
};

// Each tile's colour is dark enough for its white texts to stand out (5:1 or better).
constexpr std::array<MiniGame, 10> kMiniGames = {{
    {"cricket", "Cricket", {0.17f, 0.48f, 0.23f, 1}},
    {"runner", "Runner", {0.66f, 0.33f, 0.12f, 1}},
    {"archer", "Archer Duel", {0.55f, 0.36f, 0.20f, 1}},
    {"quiz", "Math Quiz", {0.22f, 0.42f, 0.76f, 1}},
    {"fighter", "Spin Fighter", {0.77f, 0.21f, 0.35f, 1}},
    {"linedefence", "Line Defence", {0.47f, 0.30f, 0.75f, 1}},
    {"boxing", "Boxing", {0.80f, 0.19f, 0.19f, 1}},
    {"gangster", "Gangsters", {0.30f, 0.30f, 0.36f, 1}},
    {"sniper", "Sniper Bullet", {0.13f, 0.47f, 0.51f, 1}},
    {"swordarena", "Sword Arena", {0.52f, 0.41f, 0.09f, 1}},
}};

// A tile's size until LauncherGrid::Fit replaces it, with 440 x 120 on a wide screen that has the
// room. The texts inside take their width from it: 440 - 20 = 420.
constexpr engine::Vector2 kTileSize{440, 112};
constexpr float kResultFontSize = 30.0f;
constexpr engine::Color kSettingsColor{0.22f, 0.25f, 0.33f, 1};

// The launcher's build index of a mini-game's scene, -1 when the pack's table has none.
int PackIndexOf(const engine::Engine& engine, std::string_view scene) {
    // The position in the table is the build index that LoadMainGame takes, so a name in the third
    // place gives 2. If a name stood there twice, the first would win.
    const auto& table = engine.registry().PackTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == scene) return static_cast<int>(i);
    }
    return -1;
}

std::string ResultOf(const engine::Scene& scene, std::span<const TileResult> results, std::string_view game) {
    // A game without an entry, or whose entry holds no function, gives an empty string, which the
    // caller treats as no result. The check of `text` matters because calling an empty
    // std::function throws.
    const auto result =
        std::find_if(results.begin(), results.end(), [game](const TileResult& r) { return r.scene == game; });
    return result == results.end() || !result->text ? std::string() : result->text(scene.engine().prefs());
}

// The tile's title moves up to make room for the result under it.
void AddResult(engine::Scene& scene, engine::Button& tile, std::string_view game, std::string result) {
    // The button's first child is taken to be its label, which is why this must run before
    // anything else could come ahead of it.
    engine::GameObject& object = tile.gameObject();
    engine::Text& title = *object.children()[0]->GetComponent<engine::Text>();
    // The anchors are parts of the tile's height, so title and result stay apart when the grid
    // changes that height: in a tile 120 high their centres lie about 77 and 29 pixels from the
    // bottom.
    title.anchor = {0.5f, 0.64f};
    title.size = {kTileSize.x - 20, 60};
    engine::AddText(scene, object, std::string(game) + "Result", std::move(result),
                    {{0.5f, 0.24f}, {}, {kTileSize.x - 20, 40}}, kResultFontSize);
}

void AddGameTiles(engine::Scene& scene, engine::Canvas& canvas, LoadScene& loader,
                  std::span<const TileResult> results, LauncherGrid& grid) {
    for (const MiniGame& game : kMiniGames) {
        const int index = PackIndexOf(scene.engine(), game.scene);
        // Both are needed: a place in the pack's table gives the index to load, and a registered
        // builder can make the scene. The index is tested first, so a game missing from the table
        // is never looked up in the registry.
        const bool available = index >= 0 && scene.engine().registry().FindBuilder(game.scene);
        const std::string label =
            available ? std::string(game.title) : std::string(game.title) + " (not available)";
        // An unavailable game's tile may be bound to index -1; clearing `interactable` below is
        // what keeps it from being pressed. Its smaller font makes room for the longer label.
        engine::Button& tile = engine::AddButton(
            scene, canvas.gameObject(), std::string(game.scene), label, {{0.5f, 0.5f}, {}, kTileSize},
            engine::Bind(loader, &LoadScene::LoadMainGame, index), available ? 44.0f : 28.0f);
        tile.color = available ? game.color : engine::Color{0.35f, 0.35f, 0.38f, 1};
        tile.interactable = available;
        // An unavailable game's result is not asked for, and an empty one leaves the title in the
        // middle of the tile.
        if (std::string result = available ? ResultOf(scene, results, game.scene) : ""; !result.empty()) {
            AddResult(scene, tile, game.scene, std::move(result));
        }
        // Unavailable games are added too: the grid derives row and column from the position in
        // this list, so the fifth tile, index 4, starts the third row.
        grid.tiles.emplace_back(tile);
    }
}

// The sound, vibration and full-screen controls at the top right, clear of the title.
void AddSettings(engine::Scene& scene, engine::Canvas& canvas, LauncherGrid& grid) {
    LauncherSettings& settings = scene.CreateObject("LauncherSettings").AddComponent<LauncherSettings>();
    // The positions given to these three buttons are provisional: Fit moves them, this one to x =
    // -(20 + 270 / 2) = -155. Their sizes stay as set here, and the grid's own setting width of
    // 270 has to match them.
    engine::Button& sound = engine::AddButton(scene, canvas.gameObject(), "soundButton", "Sound: On",
                                              {{1.0f, 1.0f}, {-160, -70}, {270, 90}},
                                              engine::Bind(settings, &LauncherSettings::ToggleSound), 36.0f);
    engine::Button& fullScreen = engine::AddButton(
        scene, canvas.gameObject(), "fullScreenButton", "Full screen", {{1.0f, 1.0f}, {-450, -70}, {270, 90}},
        engine::Bind(settings, &LauncherSettings::ToggleFullScreen), 36.0f);
    engine::Button& vibration =
        engine::AddButton(scene, canvas.gameObject(), "vibrationButton", "Vibration: On",
                          {{1.0f, 1.0f}, {-740, -70}, {270, 90}},
                          engine::Bind(settings, &LauncherSettings::ToggleVibration), 32.0f);
    sound.color = kSettingsColor;
    fullScreen.color = kSettingsColor;
    vibration.color = kSettingsColor;
    // LauncherSettings rewrites these two labels after each toggle; the full-screen button's label
    // never changes, so it is not kept.
    settings.soundLabel = *sound.gameObject().children()[0]->GetComponent<engine::Text>();
    settings.vibrationLabel = *vibration.gameObject().children()[0]->GetComponent<engine::Text>();
    // The order sets the places, counted from the right. On a wide screen the last one, vibration,
    // drops to a second row under sound.
    grid.settings = {sound, fullScreen, vibration};
}

void AddExitDialog(engine::Scene& scene, AndroidBackButtonHandler& texts) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "exitCanvas", 10);
    // The canvas's own object serves as the dialog, so one SetActive shows or hides the shade, the
    // panel, the texts and the buttons together.
    engine::GameObject& dialog = canvas.gameObject();
    engine::AddImage(scene, dialog, "shade", {{0.5f, 0.5f}, {}, {4000, 4000}}, {0, 0, 0, 0.6f});
    engine::Image& panel =
        engine::AddImage(scene, dialog, "panel", {{0.5f, 0.5f}, {}, {900, 460}}, {0.12f, 0.13f, 0.18f, 1});
    panel.cornerRadius = 28.0f;
    // The component sits on an object outside the dialog, so hiding the dialog does not deactivate
    // the object that has to notice the key that opens it.
    auto& confirm = scene.CreateObject("ExitConfirmation").AddComponent<ExitConfirmation>();
    confirm.texts = texts;
    confirm.dialog = dialog;
    // The texts and button labels start empty; ExitConfirmation::OnStart fills them from `texts`.
    confirm.titleText =
        engine::AddText(scene, dialog, "titleText", "", {{0.5f, 0.5f}, {0, 150}, {860, 80}}, 60.0f);
    confirm.messageText =
        engine::AddText(scene, dialog, "messageText", "", {{0.5f, 0.5f}, {0, 40}, {860, 80}}, 42.0f);
    engine::Button& yes =
        engine::AddButton(scene, dialog, "yesButton", "", {{0.5f, 0.5f}, {-200, -120}, {300, 100}},
                          engine::Bind(confirm, &ExitConfirmation::Yes));
    engine::Button& no =
        engine::AddButton(scene, dialog, "noButton", "", {{0.5f, 0.5f}, {200, -120}, {300, 100}},
                          engine::Bind(confirm, &ExitConfirmation::No));
    yes.color = {0.80f, 0.25f, 0.25f, 1};
    no.focusFirst = true;  // the safe answer
    confirm.yesText = *yes.gameObject().children()[0]->GetComponent<engine::Text>();
    confirm.noText = *no.gameObject().children()[0]->GetComponent<engine::Text>();
}

}  // namespace

void BuildLauncher(engine::Scene& scene, std::span<const TileResult> results) {
    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>().backgroundColor = {0.10f, 0.11f, 0.16f, 1};
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();

    // Made before the tiles, whose buttons are bound to it.
    LoadScene& loader = scene.CreateObject("LoadScene").AddComponent<LoadScene>();
    AndroidBackButtonHandler& texts =
        scene.CreateObject("AndroidBackButtonHandler").AddComponent<AndroidBackButtonHandler>();

    engine::Canvas& canvas = engine::AddCanvas(scene, "menuCanvas");
    engine::AddText(scene, canvas.gameObject(), "title", "Mini Games", {{0.5f, 0.9f}, {}, {940, 120}}, 96.0f,
                    {1.0f, 0.85f, 0.30f, 1});
    LauncherGrid& grid = scene.CreateObject("launcherGrid").AddComponent<LauncherGrid>();
    // Must be set before Fit. Without a canvas Fit returns early but has already noted the screen
    // size, so OnFrame would not try again until the size changed.
    grid.canvas = canvas;
    AddGameTiles(scene, canvas, loader, results, grid);
    AddSettings(scene, canvas, grid);
    const engine::Input& input = scene.engine().input();
    // Lays everything out now rather than in the grid's first frame. Tiles added after this call
    // would keep their starting place until the screen changed size.
    grid.Fit(input.ScreenWidth(), input.ScreenHeight());
    AddExitDialog(scene, texts);
}

}  // namespace shell
