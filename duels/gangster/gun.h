#pragma once

#include <vector>

#include "duels/gangster/bullet.h"
#include "engine/components/audio_source.h"
#include "engine/core/component.h"

namespace duels::gangster {

class GManager;
class GPlayer;

// A gunman's gun: it fires the bullets of its fixed pool in turn along the arm, from shoulder to
// hand, taking back the oldest bullet from wherever it flies. A player's gun fires on "Jump".
class Gun : public engine::Component {
public:
    float shootForce = 0.0f;  // the speed given to each bullet, in units per physics step
    std::vector<engine::Ref<Bullet>> projectiles;           // the pool, used in turn
    engine::Ref<engine::GameObject> arm;                    // the shoulder end of the arm
    engine::Ref<engine::GameObject> hand;                   // arm to hand is the firing direction
    engine::Ref<engine::GameObject> bulletInitialPosition;  // the muzzle
    engine::Ref<GManager> manager;
    engine::Ref<GPlayer> player;  // who holds the gun
    engine::Ref<engine::AudioSource> shootSound;

    void OnFrame() override;

    void Shoot();

private:
    std::size_t shootCount = 0;  // the pool slot of the next bullet
};

}  // namespace duels::gangster
