#pragma once

#include "engine/components/ui.h"
#include "engine/core/component.h"

namespace fighter {

// The settings screen's sound switch: the whole pack's sound, on or off, kept in the prefs store
// under "Sound" (1 on, the default; 0 off), which the window honours.
class SoundSetting : public engine::Component {
public:
    engine::Ref<engine::Text> label;  // "Sound: On" or "Sound: Off"

    void OnEnable() override { ShowState(); }

    // The switch's control.
    void Toggle();

    bool SoundOn() const;

private:
    void ShowState();
};

}  // namespace fighter
