/*
 * Helpers that add one configured component and return it, so that the caller can adjust it
 * further. Sprites and rockers go on the object passed in, while a sound gets a child object of
 * its own.
 */
#include "duels/scene_kit.h"

#include <cmath>
#include <vector>

#include "engine/components/audio_source.h"
#include "engine/physics/colliders2d.h"

namespace duels::kit {

engine::SpriteRenderer& AddOwnSprite(engine::GameObject& object, engine::Shape2D shape, engine::Vector2 size,
                                     engine::Color color, int sortingOrder) {
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.shape = shape;
    sprite.size = size;
    sprite.color = color;
    sprite.sortingOrder = sortingOrder;
    return sprite;
}

engine::Collider2D& AddRocker(engine::GameObject& object, engine::Vector2 centre, float radius,
                              float halfAngle, float density) {
    // A polygon holds at most eight points.
    constexpr int kArcPoints = 8;
    constexpr float kRadiansPerDegree = 0.017453292f;
    std::vector<engine::Vector2> arc;
    for (int i = 0; i < kArcPoints; ++i) {
        // Divides by 7, not 8, so that t runs from 0 to 1 and both ends of the arc are included.
        const float t = static_cast<float>(i) / static_cast<float>(kArcPoints - 1);
        // The arc is centred on -90 degrees, straight down. With a halfAngle of 35 the points run
        // from -125 to -55 degrees in steps of 10, left to right; the polygon's closing edge makes
        // the chord.
        const float angle = (-90.0f - halfAngle + 2.0f * halfAngle * t) * kRadiansPerDegree;
        arc.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    auto& rocker = object.AddComponent<engine::PolygonCollider2D>();
    rocker.SetPoints(arc);
    rocker.SetDensity(density);
    return rocker;
}

engine::AudioSource& AddSound(engine::Scene& scene, engine::GameObject& parent, std::string name,
                              std::string clip, float volume) {
    auto& sound = scene.CreateObject(std::move(name), &parent).AddComponent<engine::AudioSource>();
    sound.clip = std::move(clip);
    sound.volume = volume;
    return sound;
}

}  // namespace duels::kit
