#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "platform/floating_text/floating_text.h"
#include "swordarena/stats.h"

namespace engine {
class Rigidbody3D;
}

namespace swordarena {

// The sword: whatever enters its trigger is hit, unless the hit misses. A hit on something it can
// hurt deals its damage (critical hits more), counts it in the statistics, knocks the body up and
// away and shows the damage as a floating text; a miss only shows "miss" and stacks the damage.
class Sword : public engine::Component {
public:
    static constexpr int kHitStyle = 0;
    static constexpr int kCriticalStyle = 1;
    static constexpr int kMissStyle = 2;
    static constexpr const char* kMissText = "miss";
    static constexpr const char* kMissStackKey = "ability name";

    std::vector<platform::TextIcon> m_icon;    // shown beside critical hits, one at random; at least one
    std::shared_ptr<swordarena::Stats> Stats;  // the shared statistics
    float Damage = 15.0f;                      // of one hit
    float MissRate = 0.15f;                    // chance of a miss, 0 to 1
    float CritRate = 0.5f;                     // chance of a critical hit among the hits that do not miss
    float CritMultiplier = 3.5f;               // damage factor of a critical hit

    void OnTriggerEnter3D(const engine::Collider3D& other) override;

private:
    void ShowMiss();
    void KnockAway(engine::Rigidbody3D& body);
    void ShowHit(engine::Vector3 at, float damage, bool critical);
};

}  // namespace swordarena
