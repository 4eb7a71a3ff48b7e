#pragma once

#include "engine/components/ui.h"
#include "tests/engine_fixture.h"

// Presses and releases the primary pointer on the middle of a widget, one frame each, as the player
// would. The engine needs an interface handler for the press to reach the widget.
inline void Tap(TestWorld& world, const engine::Widget& widget) {
    const engine::ScreenRect rect = widget.Rect();
    const engine::Vector2 middle{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    world.engine->input().QueuePointerDown(middle);
    world.Frames(1);
    world.engine->input().QueuePointerUp(middle);
    world.Frames(1);
}
