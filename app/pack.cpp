#include "app/pack.h"

#include <string>
#include <string_view>

#include "app/fixture_scene.h"
#include "archer/scenes.h"
#include "cricket/scene.h"
#include "duels/duels.h"
#include "engine/core/engine.h"
#include "engine/core/scene_registry.h"
#include "fighter/scene.h"
#include "linedefence/scene.h"
#include "quiz/scene.h"
#include "runner/scene.h"
#include "shell/back_button.h"
#include "shell/exit_confirmation.h"
#include "shell/launcher_scene.h"
#include "shell/shell.h"
#include "sniper/scene.h"
#include "swordarena/scene.h"

namespace app {

namespace {

constexpr std::string_view kLauncher = "launcher";

// What every scene of the pack gets. The launcher sets time running at its normal pace again, so
// that a mini-game left in slow motion or on a frozen end screen slows neither the launcher nor
// the next mini-game (the physics step period stays as it was); every other scene gets the back
// button.
void FinishScene(engine::Scene& scene) {
    if (scene.name() == kLauncher) {
        scene.engine().time().timeScale = 1.0f;
    } else {
        shell::AddBackButton(scene);
    }
}

}  // namespace

void RegisterPack(engine::SceneRegistry& registry, const ads::AdSettings& adSettings) {
    // The launcher's table: a mini-game's build index is its place here.
    registry.SetPackTable({"launcher", "cricket", "runner", "archer", "quiz", "fighter", "linedefence",
                           "boxing", "gangster", "sniper", "swordarena"});
    registry.Add(std::string(kLauncher), shell::BuildLauncher);
    registry.SetFinisher(FinishScene);
    registry.AddOperation("BackButton.Leave", &shell::BackButton::Leave);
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
