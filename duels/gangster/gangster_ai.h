#pragma once

#include "engine/core/component.h"

namespace duels::gangster {

class GManager;
class GPlayer;
class Gun;

// The computer's gunman, while the match is on: it jumps whenever it stands, keeps swinging its
// arm and fires at a fixed interval.
class GangsterAI : public engine::Component {
public:
    engine::Ref<GPlayer> player;
    engine::Ref<GManager> manager;
    engine::Ref<Gun> gun;
    float fireRate = 0.0f;  // seconds between shots

    void OnFrame() override;

private:
    float time = 0.0f;  // seconds since the last shot
};

}  // namespace duels::gangster
