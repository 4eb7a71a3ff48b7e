#include "app/attract_mode.h"

#include "engine/components/ui_build.h"

namespace app {

namespace {

constexpr std::string_view kLauncher = "launcher";
constexpr int kAboveTheGame = 900;  // below the back button's canvas
// The label's place, in reference pixels from the top-left corner: right of the back button, in the
// corner that the games keep free for it and the pause button.
constexpr float kLabelLeft = 128.0f;
constexpr float kLabelTop = 34.0f;
constexpr engine::Vector2 kLabelSize{108.0f, 72.0f};

}  // namespace

AttractMode::AttractMode(engine::Engine& engine, engine::InputSource* wrapped, std::uint32_t seed)
    : engine_(engine), wrapped_(wrapped), bots_(engine, nullptr, seed) {}

void AttractMode::Poll(engine::Input& input) {
    if (wrapped_) wrapped_->Poll(input);
    const engine::Scene* scene = engine_.activeScene();
    if (!scene) return;
    const float seconds = engine_.time().unscaledDeltaTime;  // of the frame before
    const bool playerActed = input.AnythingQueued();
    // The game's last frame still ran with the store suspended; the launcher gets it back.
    if (engine_.prefs().Suspended() && !inDemo_ && engine_.SceneLoads() > demoLoad_) engine_.prefs().Resume();
    if (!inDemo_) {
        // Time adds up only in the launcher; input or another scene sets it back to zero.
        idleSeconds_ = playerActed || scene->name() != kLauncher ? 0.0f : idleSeconds_ + seconds;
        if (idleSeconds_ >= kIdleSeconds) StartDemo();
        return;
    }
    if (playerActed) {
        EndDemo(input);
        return;
    }
    gameSeconds_ += seconds;
    // The launcher is also active while the requested game has yet to load, so the load count
    // decides. For a request made at count 4, demoLoad_ is 5: the launcher at 4 is still waiting,
    // at 6 the game has gone back to it.
    const bool gameLeft = scene->name() == kLauncher && engine_.SceneLoads() > demoLoad_;
    if (gameSeconds_ >= kSecondsPerGame || gameLeft) {
        PlayNextGame();
        return;
    }
    LabelTheScene();
    bots_.Poll(input);
}

// The pack's mini-games, in the launcher's order, that have a bot.
std::vector<std::string> AttractMode::GamesWithBots() const {
    std::vector<std::string> games;
    for (const std::string& name : engine_.registry().PackTable()) {
        if (name != kLauncher && engine_.registry().FindBuilder(name) && engine_.registry().FindBot(name))
            games.push_back(name);
    }
    return games;
}

void AttractMode::StartDemo() {
    if (GamesWithBots().empty()) return;
    inDemo_ = true;
    engine_.prefs().Suspend();
    PlayNextGame();
}

void AttractMode::PlayNextGame() {
    const std::vector<std::string> games = GamesWithBots();
    gameSeconds_ = 0.0f;
    // Each mini-game starts as from the launcher, whatever the one before left.
    engine_.time().RunAtTheNormalPace();
    engine_.LoadScene(std::string_view(games[nextGame_ % games.size()]));
    nextGame_ += 1;
    demoLoad_ = engine_.SceneLoads() + 1;
}

void AttractMode::EndDemo(engine::Input& input) {
    input.DropQueued();
    inDemo_ = false;
    idleSeconds_ = 0.0f;
    engine_.LoadScene(kLauncher);
    // The launcher is not loaded yet; Poll resumes the prefs once the load count passes this
    // value.
    demoLoad_ = engine_.SceneLoads();
}

// Every scene the demo shows says so.
void AttractMode::LabelTheScene() {
    engine::Scene& scene = *engine_.activeScene();
    if (labelledLoad_ == engine_.SceneLoads() || scene.name() == kLauncher) return;
    labelledLoad_ = engine_.SceneLoads();
    AddDemoLabel(scene);
}

// The label sits in the pause button's place beside the back button, in the corner that no game
// puts a text or a control in; in a demo any input ends it, so the pause button has no use there.
void AttractMode::AddDemoLabel(engine::Scene& scene) {
    for (const char* path : {"backCanvas/pauseButton", "backCanvas/pauseRing"}) {
        if (engine::GameObject* pause = scene.Find(path)) pause->SetActive(false);
    }
    engine::Canvas& canvas = engine::AddCanvas(scene, "demoCanvas", kAboveTheGame);
    engine::Image& pill = engine::AddImage(
        scene, canvas.gameObject(), "demoPanel",
        {{0.0f, 1.0f}, {kLabelLeft + kLabelSize.x / 2, -kLabelTop - kLabelSize.y / 2}, kLabelSize},
        {0.0f, 0.0f, 0.0f, 0.7f});
    pill.cornerRadius = kLabelSize.y / 2;
    pill.blocksPointer = false;
    engine::AddText(scene, pill.gameObject(), "demoLabel", "Demo", {{0.5f, 0.5f}, {}, kLabelSize}, 36.0f);
}

}  // namespace app
