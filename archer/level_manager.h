#pragma once

#include "engine/core/component.h"
#include "engine/physics/collision2d.h"

namespace archer {

// The level exit: the archer touching it loads the next level by build index.
class LevelManager : public engine::Component {
public:
    int nextLevelIndex = 0;

    void OnCollisionBegin2D(const engine::Collision2D& collision) override;

private:
    void LoadNewLevel();
};

}  // namespace archer
