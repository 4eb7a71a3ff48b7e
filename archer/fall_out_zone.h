#pragma once

#include "engine/core/component.h"

namespace archer {

// A trigger under the whole level: an archer that falls into it dies (for the player, the
// game-over screen follows as after any death); anything else that falls into it is destroyed,
// so that nothing falls for ever.
class FallOutZone : public engine::Component {
public:
    void OnTriggerEnter2D(const engine::Collider2D& other) override;
};

}  // namespace archer
