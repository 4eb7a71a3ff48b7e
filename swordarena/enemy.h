#pragma once

#include <memory>

#include "engine/core/component.h"
#include "swordarena/damageable.h"
#include "swordarena/health_tint.h"
#include "swordarena/stats.h"

namespace engine {
class MeshRenderer;
class Rigidbody3D;
}  // namespace engine

namespace swordarena {

// An enemy of the arena: it walks straight at its target until it is within 5 units, loses the
// damage it is dealt and is destroyed when its health runs out. Every start and every destruction,
// for whatever reason (a scene unload too), is counted in the statistics. With a tint, its colour shows
// how much of its health is left.
class Enemy : public engine::Component, public IDamageable {
public:
    static constexpr float kStopDistance = 5.0f;

    std::shared_ptr<swordarena::Stats> Stats;  // the shared statistics
    engine::Ref<engine::GameObject> Target;    // walked towards; given by the spawner
    float Speed = 5.0f;                        // units per second
    float MaxHealth = 1000.0f;
    std::shared_ptr<const HealthTint> Tint;  // none: the colour stays

    void AddDamage(float value) override;
    void SetTarget(engine::GameObject* target) { Target = target; }
    float Health() const { return m_currenthealth; }

    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void Movement();
    void ShowHealth();

    engine::Ref<engine::Rigidbody3D> m_rigidbody;  // its own body, taken before its first frame
    engine::Ref<engine::MeshRenderer> m_renderer;  // what the tint paints
    float m_currenthealth = 0.0f;
};

}  // namespace swordarena
