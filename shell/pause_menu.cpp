/*
 * Stops and restarts the game through the engine and shows the paused screen in step with it.
 * While the game runs, OnFrame watches for P or lost focus; while it is paused, the static
 * WhilePaused takes over the keys and finds the scene's menu or back button itself. The engine's
 * own paused state decides in both directions, so no flag is kept here.
 */
#include "shell/pause_menu.h"

#include "engine/components/ui_build.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "shell/back_button.h"

namespace shell {

namespace {

// Reference pixels of the 1920 x 1080 reference screen, beside the back button.
constexpr float kDiameter = 84.0f;
constexpr float kMargin = 28.0f;
constexpr float kGap = 24.0f;
// One below the back button's canvas at 1000, so the back and pause buttons stay above the dimmed
// screen.
constexpr int kUnderTheBackButton = 999;
constexpr engine::Color kFace{0.12f, 0.13f, 0.18f, 1.0f};
constexpr engine::Color kRing{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kDim{0.03f, 0.04f, 0.08f, 0.82f};
constexpr engine::Color kResume{0.12f, 0.40f, 0.82f, 1.0f};
constexpr float kRingWidth = 5.0f;

// Return only resumes; in a running game it is left to the game.
bool ResumeKeyWentDown(const engine::Input& input) {
    return input.KeyWentDown(engine::Key::P) || input.KeyWentDown(engine::Key::Return);
}

}  // namespace

void PauseMenu::OnFrame() {
    if (input().KeyWentDown(engine::Key::P) || input().FocusWentOff()) Pause();
}

void PauseMenu::Pause() {
    // The pause button stays above the paused screen, so a press can come while the game is
    // already paused; it then changes nothing.
    if (engine().Paused()) return;
    engine().Pause();
    if (pausedScreen) pausedScreen->SetActive(true);
}

void PauseMenu::Resume() {
    if (!engine().Paused()) return;
    engine().Resume();
    if (pausedScreen) pausedScreen->SetActive(false);
}

// Escape leaves from the paused screen as the back button beside it does.
void PauseMenu::WhilePaused(engine::Engine& engine) {
    // Being static, this has no component to start from, so it looks up the active scene and does
    // nothing when there is none.
    engine::Scene* scene = engine.activeScene();
    if (!scene) return;
    if (ResumeKeyWentDown(engine.input())) {
        if (PauseMenu* menu = scene->FindObjectOfType<PauseMenu>()) menu->Resume();
    } else if (engine.input().KeyWentDown(engine::Key::Escape)) {
        // This does not consult escapeLeaves: even in a game that uses Escape itself, the key
        // leaves from the paused screen.
        if (BackButton* back = scene->FindObjectOfType<BackButton>()) back->Leave();
    }
}

void AddPauseMenu(engine::Scene& scene) {
    // AddBackButton has to run first: without its canvas neither the pause button nor the menu is
    // added.
    engine::GameObject* backCanvas = scene.Find("backCanvas");
    if (!backCanvas) return;
    engine::Canvas& canvas = engine::AddCanvas(scene, "pauseCanvas", kUnderTheBackButton);
    PauseMenu& menu = canvas.gameObject().AddComponent<PauseMenu>();

    const float centre = kMargin + kDiameter / 2.0f;
    // One diameter and a gap to the right of the back button: 70 + 84 + 24 = 178, at the same
    // height.
    const engine::Vector2 beside{centre + kDiameter + kGap, -centre};
    engine::Image& ring = engine::AddImage(
        scene, *backCanvas, "pauseRing",
        {{0.0f, 1.0f}, beside, {kDiameter + 2 * kRingWidth, kDiameter + 2 * kRingWidth}}, kRing);
    ring.cornerRadius = kDiameter / 2.0f + kRingWidth;
    engine::Button& button = engine::AddButton(scene, *backCanvas, "pauseButton", "II",
                                               {{0.0f, 1.0f}, beside, {kDiameter, kDiameter}},
                                               engine::Bind(menu, &PauseMenu::Pause), 40.0f);
    button.color = kFace;
    button.cornerRadius = kDiameter / 2.0f;
    button.keepsPointer = true;

    // A child of the canvas that holds the PauseMenu, so hiding this screen leaves the menu's own
    // object active to notice the next P.
    engine::Image& screen = engine::AddImage(scene, canvas.gameObject(), "pausedScreen",
                                             {{0.5f, 0.5f}, {}, {8000.0f, 8000.0f}}, kDim);
    engine::AddText(scene, screen.gameObject(), "pausedTitle", "Paused",
                    {{0.5f, 0.5f}, {0.0f, 90.0f}, {900.0f, 140.0f}}, 110.0f);
    engine::Button& resume = engine::AddButton(scene, screen.gameObject(), "resumeButton", "Resume",
                                               {{0.5f, 0.5f}, {0.0f, -80.0f}, {420.0f, 120.0f}},
                                               engine::Bind(menu, &PauseMenu::Resume), 56.0f);
    resume.color = kResume;
    resume.keepsPointer = true;
    menu.pausedScreen = screen.gameObject();
    screen.gameObject().SetActive(false);
}

}  // namespace shell
