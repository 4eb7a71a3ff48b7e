#pragma once

#include "engine/core/component.h"

namespace platform::runner_template {

// Counts the coins of the run. Collected gold is kept under its object, hidden, until the road
// puts it out again.
class CoinManager : public engine::Component {
public:
    int coins = 0;

    void AddCoins(int amount) { coins += amount; }
};

}  // namespace platform::runner_template
