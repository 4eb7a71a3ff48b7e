#pragma once

#include "engine/core/component.h"

namespace shell {

// The round button in the top-left corner of every mini-game that leads back to the launcher. The
// press that operates it never reaches the game underneath.
class BackButton : public engine::Component {
public:
    void Leave();
};

// Adds the back button, on a canvas of its own drawn over every other: an interface object named
// "backButton" under "backCanvas".
void AddBackButton(engine::Scene& scene);

}  // namespace shell
