#pragma once

#include "engine/core/component.h"

namespace swordarena {

// The camera over the arena: it looks down at the character from behind, at a fixed angle, and
// keeps it near the middle of the view, a little below it; it stands back far enough to show at least
// `viewHalfWidth` units on each side of the character and `viewHalfHeight` above and below it, at any aspect.
class ArenaCamera : public engine::Component {
public:
    engine::Ref<engine::GameObject> character;
    float pitch = 50.0f;  // degrees below the horizon
    float viewHalfWidth = 11.0f;
    float viewHalfHeight = 13.0f;
    float lookAhead = 3.0f;  // units beyond the character, along +z, that the view is centred on

    void OnStart() override { Follow(); }
    void OnLateFrame() override { Follow(); }

private:
    void Follow();
    float Distance() const;
};

}  // namespace swordarena
