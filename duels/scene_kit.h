#pragma once

#include <string>

#include "engine/components/audio_source.h"
#include "engine/components/renderers.h"
#include "engine/components/sprite_build.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"

// Small helpers both duels' scenes are laid out with, as a scene editor would place objects.
namespace duels::kit {

using engine::AddObject;
using engine::AddSprite;

// The sprite on the object itself.
engine::SpriteRenderer& AddOwnSprite(engine::GameObject& object, engine::Shape2D shape, engine::Vector2 size,
                                     engine::Color color, int sortingOrder);

// A 2D collider of the given type, with its size (a box) or radius (a circle) and offset.
template <class Box>
Box& AddBox(engine::GameObject& object, engine::Vector2 size, engine::Vector2 offset = {}) {
    Box& box = object.AddComponent<Box>();
    box.SetSize(size);
    box.SetOffset(offset);
    return box;
}

template <class Circle>
Circle& AddCircle(engine::GameObject& object, float radius, engine::Vector2 offset = {}) {
    Circle& circle = object.AddComponent<Circle>();
    circle.SetRadius(radius);
    circle.SetOffset(offset);
    return circle;
}

// A rocker under a fighter's feet: the bottom arc of a circle of `radius` round `centre`, `halfAngle`
// degrees to either side, closed by its chord. Heavy and wide, it keeps the fighter's weight
// below the arc's centre, so that the fighter rocks on it and rights itself like a tumbler.
engine::Collider2D& AddRocker(engine::GameObject& object, engine::Vector2 centre, float radius,
                              float halfAngle, float density);

// A sound the object plays.
engine::AudioSource& AddSound(engine::Scene& scene, engine::GameObject& parent, std::string name,
                              std::string clip, float volume = 1.0f);

}  // namespace duels::kit
