#pragma once

#include "engine/components/ui.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace shell {

// The launcher's settings: `soundButton` turns the pack's sound off and on through the stored
// "Sound", the setting the spin fighter's settings screen turns too, so the two always agree;
// `vibrationButton` turns the controllers' rumble and a phone's vibration off and on through the
// stored "Vibration"; `fullScreenButton` switches the window (or the page) between full screen and a window,
// as F11 does.
class LauncherSettings : public engine::Component {
public:
    engine::Ref<engine::Text> soundLabel;
    engine::Ref<engine::Text> vibrationLabel;

    void OnStart() override;
    void ToggleSound();
    void ToggleVibration();
    void ToggleFullScreen();

private:
    bool On(const char* setting) const;
    void Show();
};

}  // namespace shell
