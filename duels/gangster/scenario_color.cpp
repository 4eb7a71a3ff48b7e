#include "duels/gangster/scenario_color.h"

#include "engine/core/random.h"

namespace duels::gangster {

// An independent draw for each building, in order.
void ScenarioColor::OnStart() {
    const int count = static_cast<int>(buildColors.size());
    for (const engine::Ref<engine::SpriteRenderer>& building : buildings)
        building->color = buildColors[static_cast<std::size_t>(random().Range(0, count))];
}

}  // namespace duels::gangster
