#pragma once

#include "engine/core/component.h"

namespace linedefence {

class MGameManager;

// The pace rises while a game goes on: the game manager's interval between two added enemies
// shortens by `shorterPerMinute` for every minute of play, down to `shortestInterval`. A player who
// keeps up is beaten by the crowd in the end, and the score is how long they kept up.
class ArrivalPace : public engine::Component {
public:
    engine::Ref<MGameManager> manager;
    float firstInterval = 0.0f;     // seconds, at the start of a game
    float shortestInterval = 0.0f;  // seconds
    float shorterPerMinute = 0.0f;  // seconds

    void OnStep() override;

private:
    float played = 0.0f;  // physics time since the game started
};

}  // namespace linedefence
