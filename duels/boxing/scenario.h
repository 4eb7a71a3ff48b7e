#pragma once

#include "engine/core/component.h"

namespace duels::boxing {

// Marks the ring's scenery; it has no fields and does nothing.
class Scenario : public engine::Component {};

}  // namespace duels::boxing
