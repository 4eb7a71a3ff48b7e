#include "app/pack.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <string_view>

#include "app/fixture_scene.h"
#include "archer/scenes.h"
#include "common/number_text.h"
#include "cricket/scene.h"
#include "duels/duels.h"
#include "duels/match_manager.h"
#include "engine/core/engine.h"
#include "engine/core/scene_registry.h"
#include "fighter/scene.h"
#include "linedefence/scene.h"
#include "platform/runner_template/game_manager.h"
#include "quiz/game.h"
#include "quiz/scene.h"
#include "runner/scene.h"
#include "shell/back_button.h"
#include "shell/exit_confirmation.h"
#include "shell/launcher_scene.h"
#include "shell/launcher_settings.h"
#include "shell/pause_menu.h"
#include "shell/shell.h"
#include "sniper/scene.h"
#include "swordarena/scene.h"

namespace app {

namespace {

constexpr std::string_view kLauncher = "launcher";
// The mini-games whose Escape has a use of its own: line defence restarts, the spin fighter closes
// its settings. Everywhere else Escape leads to the launcher.
constexpr std::array<std::string_view, 2> kScenesWithTheirOwnEscape = {"linedefence", "fighter"};

// "<before><value><after>" for a stored key, empty when the key is not stored.
std::string Stored(const engine::Prefs& prefs, std::string_view key, std::string_view before,
                   std::string_view after = "") {
    if (!prefs.HasKey(key)) return {};
    return std::string(before) + common::ToText(prefs.GetInt(key)) + std::string(after);
}

// The duels play one or two; a match in progress follows: "1-2 players · 3 – 2", the left
// fighter's score first.
std::string MatchInProgress(const engine::Prefs& prefs) {
    const std::string players = "1-2 players";
    if (!prefs.HasKey(duels::kScore1Key) && !prefs.HasKey(duels::kScore2Key)) return players;
    return players + " \u00b7 " + common::ToText(prefs.GetInt(duels::kScore1Key)) + " \u2013 " +
           common::ToText(prefs.GetInt(duels::kScore2Key));
}

// The level menu numbers the levels from 1; the store keeps them from 0.
std::string QuizLevel(const engine::Prefs& prefs) {
    if (!prefs.HasKey(quiz::kLevelKey)) return {};
    const int level = std::max(prefs.GetInt(quiz::kLevelKey), 0);
    return "Level " + common::ToText(level == std::numeric_limits<int>::max() ? level : level + 1);
}

// What each launcher tile shows of the mini-game's stored results.
const std::array<shell::TileResult, 7> kTileResults = {{
    {"runner",
     [](const engine::Prefs& p) {
         return Stored(p, platform::runner_template::GameManager::kBestDistanceKey, "Best ", " m");
     }},
    {"quiz", QuizLevel},
    {"fighter", [](const engine::Prefs& p) { return Stored(p, "Best", "Best "); }},
    {"linedefence", [](const engine::Prefs& p) { return Stored(p, "highscore", "High score "); }},
    {"boxing", MatchInProgress},
    {"gangster", MatchInProgress},
    {"sniper", [](const engine::Prefs& p) { return Stored(p, "score", "Best "); }},
}};

void BuildLauncher(engine::Scene& scene) { shell::BuildLauncher(scene, kTileResults); }

// What every scene of the pack gets. The launcher sets time running at its normal pace and physics
// stepping at its normal period again, so that a mini-game left in slow motion, on a frozen end
// screen or with fine steps (the cricket's) changes neither the launcher nor the next mini-game;
// every other scene gets the back button.
void FinishScene(engine::Scene& scene) {
    if (scene.name() == kLauncher) {
        scene.engine().time().RunAtTheNormalPace();
    } else {
        shell::BackButton& back = shell::AddBackButton(scene);
        back.escapeLeaves = std::find(kScenesWithTheirOwnEscape.begin(), kScenesWithTheirOwnEscape.end(),
                                      scene.name()) == kScenesWithTheirOwnEscape.end();
        shell::AddPauseMenu(scene);
    }
}

}  // namespace

void RegisterPack(engine::SceneRegistry& registry, const ads::AdSettings& adSettings) {
    // The launcher's table: a mini-game's build index is its place here.
    registry.SetPackTable({"launcher", "cricket", "runner", "archer", "quiz", "fighter", "linedefence",
                           "boxing", "gangster", "sniper", "swordarena"});
    registry.Add(std::string(kLauncher), BuildLauncher);
    registry.SetFinisher(FinishScene);
    registry.AddOperation("BackButton.Leave", &shell::BackButton::Leave);
    registry.AddOperation("LauncherSettings.ToggleSound", &shell::LauncherSettings::ToggleSound);
    registry.AddOperation("LauncherSettings.ToggleVibration", &shell::LauncherSettings::ToggleVibration);
    registry.AddOperation("LauncherSettings.ToggleFullScreen", &shell::LauncherSettings::ToggleFullScreen);
    registry.AddOperation("PauseMenu.Pause", &shell::PauseMenu::Pause);
    registry.AddOperation("PauseMenu.Resume", &shell::PauseMenu::Resume);
    registry.AddOperation("LoadScene.LoadMainGame", &shell::LoadScene::LoadMainGame);
    registry.AddOperation("ExitConfirmation.Open", &shell::ExitConfirmation::Open);
    registry.AddOperation("ExitConfirmation.Yes", &shell::ExitConfirmation::Yes);
    registry.AddOperation("ExitConfirmation.No", &shell::ExitConfirmation::No);
    cricket::Register(registry, adSettings);
    archer::Register(registry);
    duels::Register(registry);
    quiz::Register(registry);
    fighter::Register(registry);
    runner::Register(registry);
    linedefence::Register(registry);
    sniper::Register(registry);
    swordarena::Register(registry);
    fixture::Register(registry);
}

void LeaveMiniGameOrQuit(engine::Engine& engine) {
    const engine::Scene* scene = engine.activeScene();
    if (scene && scene->name() != kLauncher && engine.registry().FindBuilder(kLauncher)) {
        engine.LoadScene(kLauncher);
    } else {
        engine.QuitNow();
    }
}

}  // namespace app
