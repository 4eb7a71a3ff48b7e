#include "duels/boxing/blood_effect.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace duels::boxing {

namespace {
constexpr float kBloodSeconds = 2.0f;
}  // namespace

// At the trigger, not at the point of contact.
void bloodEffect::OnTriggerEnter2D(const engine::Collider2D&) {
    engine::GameObject& blood =
        scene().Instantiate(*bloodPrefab, gameObject().position(), engine::Quaternion::Identity());
    scene().Destroy(blood, kBloodSeconds);
}

}  // namespace duels::boxing
