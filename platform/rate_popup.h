#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/components/ui.h"
#include "engine/core/component.h"

namespace platform {

// The rate-the-app popup: five stars, "Rate us" and "Later", on a canvas of its own over the game.
//
// Its conditions: it shows at most once per run of the application, and not for the first
// `requestsToSkip` requests of the run (with the default, not at the end of the first match). The
// run's record is class-level state, kept across scene loads and forgotten when the application
// ends: the prefs store would carry it into the next run, and the popup is meant to come back in
// every run.
class RatePopup : public engine::Component {
public:
    int requestsToSkip = 1;

    // Shows the popup if its conditions allow. `onClosed` runs exactly once and never inside this
    // call: when the player closes the popup, or, when the popup declines to show, in its next frame.
    // A caller that pauses for the popup can so always rely on it.
    void ShowRatingPopup(std::function<void()> onClosed);

    // The popup's controls.
    void SetStars(int stars);
    void RateUs();
    void Later();

    bool Showing() const;
    int stars() const { return stars_; }

    // Forgets what this run has asked and shown, as at application start.
    static void StartNewRun();

    void OnCreate() override;
    void OnFrame() override;

private:
    struct RunRecord {
        int requests = 0;
        bool shown = false;
    };
    static RunRecord run_;

    bool MayShow() const;
    void BuildPopup();
    void Close();

    engine::Ref<engine::GameObject> popup_;
    std::array<engine::Ref<engine::Button>, 5> starButtons_;
    std::function<void()> onClosed_;
    std::vector<std::function<void()>> declined_;  // called back at the next frame
    int stars_ = 0;
};

}  // namespace platform
