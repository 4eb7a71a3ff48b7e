#include "duels/screen_presser.h"

#include <span>

#include "duels/match_manager.h"
#include "engine/components/ui.h"
#include "engine/core/scene.h"

namespace duels {

namespace {

struct Screen {
    const char* control;
    double pauseSeconds;
};

// The winner stays in view a little longer than the rules.
constexpr Screen kOnePlayerScreens[] = {{"playCanvas/panel/playButton", 0.6},
                                        {"endCanvas/panel/restartButton", 1.5}};
constexpr Screen kTwoPlayerScreens[] = {{"playCanvas/panel/twoPlayersButton", 0.6},
                                        {"endCanvas/panel/restartButton", 1.5}};

}  // namespace

bool TwoPlayers(const engine::Scene& scene) {
    const MatchManager* manager = scene.FindObjectOfType<MatchManager>();
    return manager && manager->twoPlayers;
}

bool ScreenPresser::Press(const engine::Scene& scene, engine::Input& input, double now, bool twoPlayers) {
    const std::span<const Screen> screens =
        twoPlayers ? std::span<const Screen>(kTwoPlayerScreens) : std::span<const Screen>(kOnePlayerScreens);
    for (const Screen& screen : screens) {
        const engine::Widget* control = engine::ShownWidget(scene, screen.control);
        if (!control) continue;
        if (control != shown_) {
            shown_ = control;
            shownAt_ = now;
        }
        if (now - shownAt_ >= screen.pauseSeconds) {
            engine::Tap(input, *control);
            shown_ = nullptr;
        }
        return true;
    }
    shown_ = nullptr;
    return false;
}

}  // namespace duels
