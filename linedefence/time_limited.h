#pragma once

#include "engine/components/ui.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace linedefence {

class MGameManager;

// The countdown: physics time runs it down, each enemy removal adds `timeReward`, and at 0 the
// game ends with "The time is over!". It shows red below 10 s.
class TimeLimited : public engine::Component {
public:
    static constexpr float kRedBelow = 10.0f;

    float maxTime = 0.0f;     // the starting time, seconds
    float timeReward = 0.0f;  // seconds added by one reward
    engine::Ref<engine::Text> showTime;
    engine::Ref<engine::Text> rewardText;

    // A time reward is pending: set by an enemy's removal, consumed once per physics step.
    static bool addTime;

    void OnCreate() override;
    void OnStep() override;

private:
    void Timer();
    engine::Routine ShowReward();

    float time = 0.0f;  // seconds left
    engine::Ref<MGameManager> gameM;
};

}  // namespace linedefence
