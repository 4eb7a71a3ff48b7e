/*
 * Shared reactions to a ball entering a trigger: recognising it by its tag, showing an effect and
 * a text where it is, and scheduling its removal.
 */
#include "cricket/ball_contact.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider3d.h"
#include "platform/floating_text/floating_text_display.h"

namespace cricket {

namespace {
constexpr int kTextStyle = 0;
}

// BallFlight changes the tag of a ball that met the wicket one physics step later; from then on
// this is false and the bat ignores it.
bool IsBall(const engine::Collider3D& other) { return other.gameObject().CompareTag(kBallTag); }

void ShowHitEffect(engine::Scene& scene, const engine::Ref<engine::GameObject>& effect,
                   const engine::GameObject& ball) {
    engine::GameObject& clone = scene.Instantiate(*effect, ball.position(), ball.rotation());
    scene.Destroy(clone, kHitEffectSeconds);
}

void ShowTextAt(const engine::Scene& scene, const engine::GameObject& ball, std::string_view text) {
    platform::FloatingTextDisplay::Of(scene)->ShowText(kTextStyle, ball.position(), text);
}

void DestroyBallLater(engine::Scene& scene, engine::GameObject& ball) {
    scene.Destroy(ball, kBallLifeAfterContactSeconds);
}

}  // namespace cricket
