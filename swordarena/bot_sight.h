#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/components/renderers.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace swordarena {

// What the arena's player sees of the fight, frame by frame: the enemies of the crowd where they
// are drawn, and the damage texts that rise from the enemies the sword hits. Each new damage text
// is put down to the enemy that stood where the text began and has just been knocked up from
// there; the damage it reads is added to that enemy's tally, so that the enemies hurt most are
// known. Misses, the stacked damage of a miss and the combo count are no hits and are left out.
class CrowdSight {
public:
    // An enemy on the floor has its middle half a unit up; one higher than this is flying.
    static constexpr float kFlyingHeight = 0.75f;

    // An enemy that has been seen hit, with the damage read off its texts so far.
    struct Hurt {
        engine::Ref<engine::GameObject> enemy;
        float damage = 0.0f;
    };

    // An enemy standing on the floor, in this frame.
    struct Standing {
        engine::GameObject* enemy = nullptr;
        engine::Vector3 at;
        float damage = 0.0f;  // read off its texts: 0 for one not hit yet
    };

    // Looks at the scene of this frame; `character` is where the character stands.
    void Look(const engine::Scene& scene, engine::Vector3 character);

    // The enemies on the floor, as the last look found them, in the crowd's order.
    const std::vector<Standing>& OnTheFloor() const { return onTheFloor_; }
    // The damage read off the texts of an enemy so far.
    float DamageOf(const engine::GameObject& enemy) const;
    // Every enemy seen hit, alive or not (a destroyed one reads as empty), by object.
    const std::unordered_map<const engine::GameObject*, Hurt>& hurt() const { return hurt_; }
    // The damage read off the texts so far, over all enemies.
    float DamageSeen() const { return damageSeen_; }

private:
    // A floating text as it was drawn the last time it was looked at.
    struct SeenText {
        engine::Ref<engine::WorldText> text;
        std::string shown;
        engine::Vector3 position;
        int frame = 0;
    };
    // An enemy close to the character, where it stood in the frame before.
    struct Near {
        engine::Ref<engine::GameObject> enemy;
        engine::Vector3 position;
    };
    // A hit text seen, waiting to be put down to one of the enemies that stood close to where it
    // began: the one that is seen knocked up.
    struct Around {
        engine::Ref<engine::GameObject> enemy;
        engine::Vector3 stood;  // in the frame before the text was seen
        float distance = 0.0f;  // from where the text began
    };
    struct PendingHit {
        float damage = 0.0f;
        int seenFrame = 0;
        std::vector<Around> around;
    };

    // The enemies of the crowd: the spawner's children.
    static const std::vector<engine::GameObject*>& Crowd(const engine::Scene& scene);
    void ReadNewHits(const engine::Scene& scene);
    bool BeganAnew(engine::WorldText& text, engine::Vector3 position);
    void PutDownHits();
    void Add(engine::GameObject& enemy, float damage);
    void WatchCrowd(const engine::Scene& scene, engine::Vector3 character);
    void Forget();

    int frame_ = 0;
    std::unordered_map<const engine::WorldText*, SeenText> texts_;
    std::vector<PendingHit> pending_;
    std::vector<Near> near_;
    std::unordered_map<const engine::GameObject*, Hurt> hurt_;
    std::vector<Standing> onTheFloor_;
    float damageSeen_ = 0.0f;
};

}  // namespace swordarena
