/*
 * Registers both duels by handing the one registry to each in turn.
 */
#include "duels/duels.h"

#include "duels/boxing/scene.h"
#include "duels/gangster/scene.h"

namespace duels {

void Register(engine::SceneRegistry& registry) {
    boxing::Register(registry);
    gangster::Register(registry);
}

}  // namespace duels
