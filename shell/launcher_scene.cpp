#include "shell/launcher_scene.h"

#include <array>
#include <string_view>

#include "engine/components/camera.h"
#include "engine/components/ui_build.h"
#include "engine/core/engine.h"
#include "shell/exit_confirmation.h"
#include "shell/shell.h"

namespace shell {

namespace {

struct MiniGame {
    std::string_view scene;
    std::string_view title;
    engine::Color color;
};

constexpr std::array<MiniGame, 10> kMiniGames = {{
    {"cricket", "Cricket", {0.22f, 0.62f, 0.29f, 1}},
    {"runner", "Runner", {0.91f, 0.45f, 0.16f, 1}},
    {"archer", "Archer Duel", {0.55f, 0.36f, 0.20f, 1}},
    {"quiz", "Math Quiz", {0.25f, 0.47f, 0.85f, 1}},
    {"fighter", "Spin Fighter", {0.80f, 0.22f, 0.36f, 1}},
    {"linedefence", "Line Defence", {0.47f, 0.30f, 0.75f, 1}},
    {"boxing", "Boxing", {0.85f, 0.20f, 0.20f, 1}},
    {"gangster", "Gangsters", {0.30f, 0.30f, 0.36f, 1}},
    {"sniper", "Sniper Bullet", {0.15f, 0.55f, 0.60f, 1}},
    {"swordarena", "Sword Arena", {0.70f, 0.55f, 0.12f, 1}},
}};

// The launcher's build index of a mini-game's scene, -1 when the pack's table has none.
int PackIndexOf(const engine::Engine& engine, std::string_view scene) {
    const auto& table = engine.registry().PackTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == scene) return static_cast<int>(i);
    }
    return -1;
}

void AddGameButtons(engine::Scene& scene, engine::GameObject& menu, LoadScene& loader) {
    for (std::size_t i = 0; i < kMiniGames.size(); ++i) {
        const MiniGame& game = kMiniGames[i];
        const int column = static_cast<int>(i % 2);
        const int row = static_cast<int>(i / 2);
        // Two columns that fit a phone held upright as well as a landscape screen, the grid centred
        // a little below the middle, under the title.
        const engine::Layout layout{
            {0.5f, 0.44f}, {column == 0 ? -235.0f : 235.0f, 130.0f * (2 - row)}, {440, 100}};
        const int index = PackIndexOf(scene.engine(), game.scene);
        const bool available = index >= 0 && scene.engine().registry().FindBuilder(game.scene);
        const std::string label =
            available ? std::string(game.title) : std::string(game.title) + " (not available)";
        engine::Button& button = engine::AddButton(scene, menu, std::string(game.scene), label, layout,
                                                   engine::Bind(loader, &LoadScene::LoadMainGame, index),
                                                   available ? 44.0f : 28.0f);
        button.color = available ? game.color : engine::Color{0.35f, 0.35f, 0.38f, 1};
        button.interactable = available;
    }
}

void AddExitDialog(engine::Scene& scene, AndroidBackButtonHandler& texts) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "exitCanvas", 10);
    engine::GameObject& dialog = canvas.gameObject();
    engine::AddImage(scene, dialog, "shade", {{0.5f, 0.5f}, {}, {4000, 4000}}, {0, 0, 0, 0.6f});
    engine::Image& panel =
        engine::AddImage(scene, dialog, "panel", {{0.5f, 0.5f}, {}, {900, 460}}, {0.12f, 0.13f, 0.18f, 1});
    panel.cornerRadius = 28.0f;
    auto& confirm = scene.CreateObject("ExitConfirmation").AddComponent<ExitConfirmation>();
    confirm.texts = texts;
    confirm.dialog = dialog;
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
    confirm.yesText = *yes.gameObject().children()[0]->GetComponent<engine::Text>();
    confirm.noText = *no.gameObject().children()[0]->GetComponent<engine::Text>();
}

}  // namespace

void BuildLauncher(engine::Scene& scene) {
    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>().backgroundColor = {0.10f, 0.11f, 0.16f, 1};
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();

    LoadScene& loader = scene.CreateObject("LoadScene").AddComponent<LoadScene>();
    AndroidBackButtonHandler& texts =
        scene.CreateObject("AndroidBackButtonHandler").AddComponent<AndroidBackButtonHandler>();

    engine::Canvas& canvas = engine::AddCanvas(scene, "menuCanvas");
    engine::AddText(scene, canvas.gameObject(), "title", "Mini Games", {{0.5f, 0.9f}, {}, {940, 120}}, 96.0f,
                    {1.0f, 0.85f, 0.30f, 1});
    AddGameButtons(scene, canvas.gameObject(), loader);
    AddExitDialog(scene, texts);
}

}  // namespace shell
