#pragma once

#include <memory>

#include "common/event.h"
#include "engine/components/ui.h"
#include "engine/core/component.h"
#include "swordarena/stats.h"

namespace swordarena {

// Shows the kills: enabling it zeroes the statistics and follows every kill from then on, until it
// is disabled.
class KillCounter : public engine::Component {
public:
    std::shared_ptr<swordarena::Stats> Stats;  // the shared statistics
    engine::Ref<engine::Text> Counter;         // shows the kills

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowKills();

    common::Event::Subscription subscription_ = 0;
};

}  // namespace swordarena
