/*
 * The sensor's contact callbacks set and clear the platform's move flag, and the platform's step
 * reads it to climb.
 */
#include "archer/platform.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace archer {

namespace {

bool IsPlayer(const engine::Collision2D& collision) {
    return collision.gameObject && collision.gameObject->CompareTag("Player");
}

}  // namespace

void PlatformMovement::OnStep() {
    if (move) PlatfromGoUP();
}

void PlatformMovement::PlatfromGoUP() {
    engine::GameObject& self = gameObject();
    const engine::Vector3 localRise{0.0f, speed * time().deltaTime, 0.0f};
    // The rotation turns the rise into world space, so a platform tilted by 90 degrees would
    // travel sideways; deltaTime makes speed a rate per second.
    self.SetPosition(self.position() + self.rotation() * localRise);
}

void PlatformCollCheck::OnCreate() { platform = scene().FindObjectOfType<PlatformMovement>(); }

void PlatformCollCheck::OnCollisionBegin2D(const engine::Collision2D& collision) {
    if (IsPlayer(collision)) platform->move = true;
}

void PlatformCollCheck::OnCollisionEnd2D(const engine::Collision2D& collision) {
    if (IsPlayer(collision)) platform->move = false;
}

}  // namespace archer
