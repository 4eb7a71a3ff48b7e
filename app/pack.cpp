#include "app/pack.h"

#include "app/fixture_scene.h"
#include "archer/scenes.h"
#include "cricket/scene.h"
#include "engine/engine.h"
#include "engine/scene_registry.h"
#include "quiz/scene.h"
#include "shell/exit_confirmation.h"
#include "shell/launcher_scene.h"
#include "shell/shell.h"
#include "swordarena/scene.h"

namespace app {

void RegisterPack(engine::SceneRegistry& registry) {
    // The launcher's table: a mini-game's build index is its place here.
    registry.SetPackTable({"launcher", "cricket", "runner", "archer", "quiz", "fighter", "linedefence",
                           "boxing", "gangster", "sniper", "swordarena"});
    registry.Add("launcher", shell::BuildLauncher);
    registry.AddOperation("LoadScene.LoadMainGame", &shell::LoadScene::LoadMainGame);
    registry.AddOperation("ExitConfirmation.Open", &shell::ExitConfirmation::Open);
    registry.AddOperation("ExitConfirmation.Yes", &shell::ExitConfirmation::Yes);
    registry.AddOperation("ExitConfirmation.No", &shell::ExitConfirmation::No);
    cricket::Register(registry);
    archer::Register(registry);
    quiz::Register(registry);
    swordarena::Register(registry);
    fixture::Register(registry);
}

void LeaveMiniGameOrQuit(engine::Engine& engine) {
    const engine::Scene* scene = engine.activeScene();
    if (scene && scene->name() != "launcher" && engine.registry().FindBuilder("launcher")) {
        engine.LoadScene(std::string_view("launcher"));
    } else {
        engine.QuitNow();
    }
}

}  // namespace app
