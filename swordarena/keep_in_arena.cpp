#include "swordarena/keep_in_arena.h"

#include <algorithm>

#include "engine/game_object.h"

namespace swordarena {

void KeepInArena::OnLateFrame() {
    const engine::Vector3 at = gameObject().position();
    const engine::Vector3 inside{std::clamp(at.x, -halfSize, halfSize), at.y,
                                 std::clamp(at.z, -halfSize, halfSize)};
    if (inside != at) gameObject().SetPosition(inside);
}

}  // namespace swordarena
