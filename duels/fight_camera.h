#pragma once

#include <limits>
#include <vector>

#include "engine/components/camera.h"
#include "engine/core/component.h"

namespace duels {

// The view of a duel: it frames the arena at any aspect of the screen, between a band at the top
// and one at the bottom that the interface keeps, and widens to hold each fighter wherever it goes.
// The arena rests on the bottom band; room to spare on a narrow screen lies above it.
class FightCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> view;
    std::vector<engine::Ref<engine::GameObject>> fighters;
    engine::Vector2 arenaMin;    // the lower left corner of what is always in view
    engine::Vector2 arenaMax;    // its upper right corner
    float fighterMargin = 2.0f;  // world units kept round each fighter
    float topBand = 0.0f;        // the part of the screen's height kept for the interface on top
    float bottomBand = 0.0f;     // likewise at the bottom
    // On a screen taller than it is wide, only this much of the arena's width round its middle is
    // always in view, so that the fighters are not drawn small; 0 keeps the whole width.
    float uprightHalfWidth = 0.0f;
    // However low a fighter falls, the box in view reaches no lower than this.
    float lowestView = -std::numeric_limits<float>::infinity();

    void OnStart() override { Frame(); }
    void OnLateFrame() override { Frame(); }

private:
    void Frame();
};

}  // namespace duels
