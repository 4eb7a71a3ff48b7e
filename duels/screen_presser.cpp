#include "duels/screen_presser.h"

#include "engine/components/ui.h"

namespace duels {

namespace {

struct Screen {
    const char* control;
    double pauseSeconds;
};

// The winner stays in view a little longer than the rules.
constexpr Screen kScreens[] = {{"playCanvas/panel/playButton", 0.6}, {"endCanvas/panel/restartButton", 1.5}};

}  // namespace

bool ScreenPresser::Press(const engine::Scene& scene, engine::Input& input, double now) {
    for (const Screen& screen : kScreens) {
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
