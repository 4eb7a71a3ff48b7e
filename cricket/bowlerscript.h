#pragma once

#include "cricket/time_manager.h"
#include "engine/components/animator.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace cricket {

class gameManager;

// The bowler: from 2 s after the scene opens and then every 3 s, while the match is on and no
// delivery is under way, it releases a ball at the batsman in slow motion. The match is six
// deliveries; it ends when the sixth one's wait is over.
class bowlerscript : public engine::Component {
public:
    static constexpr int kBallsPerMatch = 6;

    engine::Ref<engine::Animator> anim;       // "throw" plays the bowling action
    engine::Ref<engine::GameObject> ball;     // the template, tagged "ball", with a rigid body
    engine::Ref<engine::GameObject> Player;   // aimed at
    engine::Ref<engine::GameObject> ballPos;  // the release point, one unit below the hand
    engine::Ref<TimeManager> TM;
    bool isGameStarted = false;
    int BallThrowCount = 0;
    float ThrowForce = 2.0f;
    engine::Ref<gameManager> GM;

    void OnStart() override;

private:
    void throwBall();
    engine::Routine WaitThrow();
    void Release();

    bool canThrow = true;
};

}  // namespace cricket
