#pragma once

#include <vector>

#include "engine/components/renderers.h"
#include "engine/core/component.h"

namespace duels::gangster {

// Paints each building of the city a colour drawn at random each time the scene loads.
class ScenarioColor : public engine::Component {
public:
    std::vector<engine::Color> buildColors;
    std::vector<engine::Ref<engine::SpriteRenderer>> buildings;

    void OnStart() override;
};

}  // namespace duels::gangster
