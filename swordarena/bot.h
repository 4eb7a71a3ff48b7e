#pragma once

#include "engine/play/bot.h"
#include "swordarena/bot_sight.h"

namespace engine {
class Widget;
}

namespace swordarena {

// Plays the sword arena as a decent player would. It watches the crowd and how hurt each enemy looks
// by its tint, and walks the character (with the movement axes, or by dragging the on-screen stick
// on a phone) to stand just inside the enemy worth most: each enemy on the floor is worth the health
// it has lost, less the further it stands, so that the character keeps to the crowd close by and
// goes further for enemies hurt much more. Standing between that enemy and the
// target in the middle, the whirling sword knocks it outward, so that it walks back in to be hit
// again, and sweeps the crowd packed round the target on the way. It walks round the pillar.
class ArenaBot : public engine::Bot {
public:
    void Play(const engine::Scene& scene, engine::Input& input, engine::Random& random) override;

private:
    void ReadArena(const engine::Scene& scene);
    engine::Vector3 ChooseSpot(engine::Vector3 character) const;
    bool Inside(engine::Vector3 enemy) const;
    // Where to stand to knock an enemy outward, away from the middle.
    engine::Vector3 InsideOf(engine::Vector3 enemy, engine::Vector3 character) const;
    // The next point to walk to on the way to `spot`: round the pillar when it stands in the way.
    engine::Vector3 RoundThePillar(engine::Vector3 character, engine::Vector3 spot) const;
    void Walk(const engine::Scene& scene, engine::Input& input, engine::Vector2 pace);
    void DragStick(engine::Input& input, const engine::Widget& pad, engine::Vector2 pace);

    CrowdSight sight_;
    engine::Vector3 spot_;  // where it chose to stand at its last look
    int framesToLook_ = 0;
    bool arenaRead_ = false;
    engine::Vector3 middle_;  // of the pillar, where the enemies head
    float fenceHalf_ = 0.0f;  // the fence's distance from the middle, along x and z
    bool thumbDown_ = false;  // on the stick's pad
};

}  // namespace swordarena
