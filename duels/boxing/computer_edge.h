#pragma once

#include "duels/boxing/player.h"
#include "engine/core/component.h"

namespace duels::boxing {

// What the computer's boxer has over a player's, so that its rocking is a threat and a mistimed
// jump lands on its glove: it leans further in and holds its jab further out. In a match of two
// players the boxer is a player's, like the other one.
class ComputerEdge : public engine::Component {
public:
    engine::Ref<Player> boxer;
    engine::Ref<engine::GameObject> jab;      // the jab a player's boxer holds
    engine::Ref<engine::GameObject> longJab;  // the computer's
    float minInc = 0.0f;                      // the tilt limits of a player's boxer
    float maxInc = 0.0f;
    float computerMinInc = 0.0f;
    float computerMaxInc = 0.0f;

    void OnStart() override { Apply(); }
    void OnFrame() override { Apply(); }

private:
    void Apply();

    bool applied_ = false;
    bool computer_ = false;
};

}  // namespace duels::boxing
