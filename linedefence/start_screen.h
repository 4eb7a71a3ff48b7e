#pragma once

#include "engine/components/ui.h"
#include "engine/core/component.h"

namespace linedefence {

class Creator;
class MGameManager;
class TimeLimited;

// The screen a game opens on: how to play, and nothing running behind it. The first tap hides it
// and starts the game manager (the first enemies, the arrivals) and the clock; the line drawing
// starts once that tap is let go, so the tap that starts the game draws no line.
class StartScreen : public engine::Component {
public:
    engine::Ref<MGameManager> manager;  // left disabled by the scene until the first tap
    engine::Ref<TimeLimited> timer;     // likewise
    engine::Ref<Creator> creator;       // likewise, until that tap is let go
    engine::Ref<engine::Canvas> startCanvas;
    engine::Ref<engine::Text> howToPlay;  // says how to draw on this device
    engine::Ref<engine::Text> startHint;  // "Tap to start" or "Click to start"

    void OnStart() override;
    void OnFrame() override;

private:
    void Begin();
    void HandOver();

    bool begun = false;
};

}  // namespace linedefence
