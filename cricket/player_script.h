#pragma once

#include "engine/components/animator.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace cricket {

// The batsman: while the match is on, a press anywhere on the screen swings the bat for 0.5 s;
// presses during a swing are ignored.
class playerScript : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;  // "strike" plays the swing
    bool isGameStarted = false;

    void OnFrame() override;

private:
    engine::Routine WaitStrike();

    bool canStrike = true;
};

}  // namespace cricket
