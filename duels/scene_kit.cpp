#include "duels/scene_kit.h"

#include <cmath>
#include <vector>

#include "engine/audio_source.h"
#include "engine/physics/colliders2d.h"

namespace duels::kit {

engine::GameObject& AddObject(engine::Scene& scene, std::string name, engine::GameObject* parent,
                              engine::Vector2 localPosition) {
    engine::GameObject& object = scene.CreateObject(std::move(name), parent);
    object.SetLocalPosition({localPosition.x, localPosition.y, 0.0f});
    return object;
}

engine::SpriteRenderer& AddSprite(engine::Scene& scene, engine::GameObject& parent, std::string name,
                                  engine::Shape2D shape, engine::Vector2 size, engine::Vector2 localPosition,
                                  engine::Color color, int sortingOrder, float angle) {
    engine::GameObject& object = AddObject(scene, std::move(name), &parent, localPosition);
    object.SetLocalEulerAngles({0, 0, angle});
    return AddOwnSprite(object, shape, size, color, sortingOrder);
}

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
        const float t = static_cast<float>(i) / static_cast<float>(kArcPoints - 1);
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
