#include "fighter/fighter.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "fighter/manager.h"

namespace fighter {

namespace {
constexpr float kShadowRate = 0.5f;
constexpr int kPointPerSmash = 1;
}  // namespace

void Fighter::OnFrame() {
    RotatePlayer();
    Tap();
    Reload();
}

// Per frame, not per second: the turn follows the frame rate.
void Fighter::RotatePlayer() {
    gameObject().Rotate({0.0f, 0.0f, rotSpeed});
    shadow->Rotate({0.0f, 0.0f, rotSpeed * kShadowRate});
}

// Only the frame of the press counts: holding the pointer down turns nothing further.
void Fighter::Tap() {
    if (!input().PointerWentDown() && !input().KeyWentDown(engine::Key::Space)) return;
    rotSpeed = -rotSpeed;
    tapSound->Play();
}

void Fighter::Reload() {
    if (input().KeyWentDown(engine::Key::R)) engine().LoadScene(std::string_view(scene().name()));
}

// Both tests run for every contact, so an enemy that meets a hand and the body in one step does both.
void Fighter::OnCollisionBegin2D(const engine::Collision2D& collision) {
    const engine::GameObject* other = collision.gameObject.Get();
    const engine::Collider2D* own = collision.otherCollider.Get();
    if (!other || !own) return;
    if (other->CompareTag("enemy") && own->tag() == "Player") manager->StartRoutine(manager->GameOver());
    if (other->CompareTag("enemy") && own->tag() == "hand") manager->AddScore(kPointPerSmash);
}

}  // namespace fighter
