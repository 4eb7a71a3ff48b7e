#pragma once

#include <vector>

#include "common/color.h"
#include "engine/components/camera.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace fighter {

// Moves the camera's background through a palette, from the moment the scene opens: 2 s of physics
// time after each change, it blends towards a colour drawn from `colors` (drawing once more when the
// first draw is the colour already shown).
class ColorManager : public engine::Component {
public:
    std::vector<common::Color> colors;  // the palette; at least one colour
    float timeToChangeColor = 0.0f;     // seconds of one change
    engine::Ref<engine::Camera> cam;

    void OnStep() override;

    engine::Routine ChangeColor(common::Color c);

private:
    common::Color DrawColor();

    float time = 0.0f;  // seconds of physics time since the last change ended
    bool can = false;   // a change is under way
};

}  // namespace fighter
