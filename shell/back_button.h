#pragma once

#include "engine/core/component.h"

namespace shell {

// The round button in the top-left corner of every mini-game that leads back to the launcher. The
// press that operates it never reaches the game underneath. Escape does the same, in a mini-game
// that gives Escape no use of its own.
class BackButton : public engine::Component {
public:
    bool escapeLeaves = true;

    void OnFrame() override;
    void Leave();
};

// Adds the back button, on a canvas of its own drawn over every other: an interface object named
// "backButton" under "backCanvas".
BackButton& AddBackButton(engine::Scene& scene);

}  // namespace shell
