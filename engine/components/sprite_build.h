#pragma once

#include <string>

#include "engine/components/renderers.h"
#include "engine/core/scene.h"

namespace engine {

// Helpers for scene code that lays out a 2D world of sprites, as an editor would: positions are
// in the parent's space, on the z = 0 plane, and angles turn about z in degrees.
//
//   GameObject& archer = AddObject(scene, "archer", nullptr, {-8, 0});
//   AddSprite(scene, archer, "body", Shape2D::Capsule, {0.6f, 1.4f}, {0, 0.7f}, color, 5);

GameObject& AddObject(Scene& scene, std::string name, GameObject* parent, Vector2 localPosition);

// A child object of `parent` that draws one sprite.
SpriteRenderer& AddSprite(Scene& scene, GameObject& parent, std::string name, Shape2D shape, Vector2 size,
                          Vector2 localPosition, Color color, int sortingOrder, float angle = 0.0f);

}  // namespace engine
