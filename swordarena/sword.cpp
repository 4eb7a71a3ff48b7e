/*
 * Turns a trigger contact into a miss or a hit by two random rolls, first for the miss and then
 * for the critical. A hit runs in a fixed order: shared statistics, push, floating text, and last
 * the target's own AddDamage. The sword keeps nothing between contacts.
 */
#include "swordarena/sword.h"

#include "common/number_text.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/collider3d.h"
#include "engine/physics/rigidbody3d.h"
#include "platform/floating_text/floating_text_display.h"
#include "swordarena/damageable.h"

namespace swordarena {

namespace {
constexpr engine::Vector3 kKnockUp{0.0f, 20.0f, 0.0f};
constexpr float kKnockAway = 20.0f;
}  // namespace

void Sword::OnTriggerEnter3D(const engine::Collider3D& other) {
    // This roll comes before the target is looked up, so a miss can show for something that cannot
    // be hurt.
    if (random().Range(0.0f, 1.0f) <= MissRate) {
        ShowMiss();
        return;
    }
    auto* target = other.gameObject().GetComponent<IDamageable>();
    if (!target) return;
    const bool critical = random().Range(0.0f, 1.0f) <= CritRate;
    // With the defaults, a critical roll of 0.4 is within 0.5 and gives 15 * 3.5 = 52.5.
    const float damage = critical ? Damage * CritMultiplier : Damage;
    Stats->AddDamage(damage);
    if (engine::Rigidbody3D* body = other.attachedRigidbody()) KnockAway(*body);
    ShowHit(other.gameObject().position(), damage, critical);
    target->AddDamage(damage);
}

// The statistics and whatever entered stay as they were.
void Sword::ShowMiss() {
    platform::FloatingTextDisplay* texts = platform::FloatingTextDisplay::Of(scene());
    const engine::Vector3 at = gameObject().position();
    texts->ShowText(kMissStyle, at, kMissText);
    texts->ShowStackingText(kCriticalStyle, at, common::ToText(Damage), kMissStackKey);
}

void Sword::KnockAway(engine::Rigidbody3D& body) {
    // Normalizing makes the push equally strong at each distance: an offset of (3, 0, 4) gives
    // (12, 0, 16), besides the 20 upwards.
    const engine::Vector3 away = (body.position() - gameObject().position()).Normalized();
    body.AddForce(kKnockUp, engine::ForceMode::VelocityChange);
    body.AddForce(away * kKnockAway, engine::ForceMode::VelocityChange);
}

void Sword::ShowHit(engine::Vector3 at, float damage, bool critical) {
    platform::FloatingTextDisplay* texts = platform::FloatingTextDisplay::Of(scene());
    const std::string shown = common::ToText(damage);
    if (critical) {
        const auto icon = static_cast<std::size_t>(random().Range(0, static_cast<int>(m_icon.size())));
        texts->ShowTextWithIcon(kCriticalStyle, at, shown, m_icon[icon]);
    } else {
        texts->ShowText(kHitStyle, at, shown);
    }
}

}  // namespace swordarena
