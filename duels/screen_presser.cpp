/*
 * Finds the screens' controls by their paths once, then taps the one in view after it has been
 * shown for a pause. See must run before the other methods, which until then find nothing.
 */
#include "duels/screen_presser.h"

#include "duels/match_manager.h"
#include "engine/components/ui.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace duels {

namespace {

// The winner stays in view a little longer than the rules.
constexpr double kStartPause = 0.6;
constexpr double kEndPause = 1.5;

// Looks among inactive objects too, since the screens start hidden. Gives null when the object or
// its widget is absent, which Shown takes as not shown.
const engine::Widget* WidgetAt(const engine::Scene& scene, const char* path) {
    const engine::GameObject* object = scene.FindIncludingInactive(path);
    return object ? object->GetComponent<engine::Widget>() : nullptr;
}

}  // namespace

void ScreenPresser::See(const engine::Scene& scene) {
    if (seen_) return;
    seen_ = true;
    manager_ = scene.FindObjectOfType<MatchManager>(true);
    play_ = WidgetAt(scene, "playCanvas/panel/playButton");
    twoPlayers_ = WidgetAt(scene, "playCanvas/panel/twoPlayersButton");
    restart_ = WidgetAt(scene, "endCanvas/panel/restartButton");
    score_ = WidgetAt(scene, "gameCanvas/scoreText1");
}

bool ScreenPresser::TwoPlayers() const { return manager_ && manager_->twoPlayers; }

bool ScreenPresser::Shown(const engine::Widget* widget) {
    return widget && widget->enabled() && widget->gameObject().ActiveInHierarchy();
}

bool ScreenPresser::Press(engine::Input& input, double now) {
    // Both start buttons show together, so the stored number of players picks one.
    const engine::Widget* start = TwoPlayers() ? twoPlayers_ : play_;
    const engine::Widget* control = Shown(start) ? start : Shown(restart_) ? restart_ : nullptr;
    if (!control) {
        // Forgets the control, so that its next appearance starts a full pause.
        shown_ = nullptr;
        return false;
    }
    if (control != shown_) {
        shown_ = control;
        shownAt_ = now;
    }
    // A start button first seen at 10.0 is tapped in the first frame at or after 10.6, the restart
    // button at or after 11.5.
    if (now - shownAt_ >= (control == restart_ ? kEndPause : kStartPause)) {
        engine::Tap(input, *control);
        shown_ = nullptr;
    }
    return true;
}

}  // namespace duels
