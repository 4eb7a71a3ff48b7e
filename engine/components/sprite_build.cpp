/*
 * Creates sprite objects for a scene in one call each, by placing an object and then adding and
 * filling in its renderer.
 */
#include "engine/components/sprite_build.h"

namespace engine {

GameObject& AddObject(Scene& scene, std::string name, GameObject* parent, Vector2 localPosition) {
    GameObject& object = scene.CreateObject(std::move(name), parent);
    // Sets the position within the parent, so moving the parent carries the object along.
    object.SetLocalPosition({localPosition.x, localPosition.y, 0.0f});
    return object;
}

SpriteRenderer& AddSprite(Scene& scene, GameObject& parent, std::string name, Shape2D shape, Vector2 size,
                          Vector2 localPosition, Color color, int sortingOrder, float angle) {
    GameObject& object = AddObject(scene, std::move(name), &parent, localPosition);
    if (angle != 0.0f) object.SetLocalEulerAngles({0.0f, 0.0f, angle});
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.shape = shape;
    sprite.size = size;
    sprite.color = color;
    sprite.sortingOrder = sortingOrder;
    // The object itself is reached from the result through gameObject().
    return sprite;
}

}  // namespace engine
