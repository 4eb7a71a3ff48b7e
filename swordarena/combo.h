#pragma once

#include <memory>

#include "common/event.h"
#include "engine/core/component.h"
#include "swordarena/stats.h"

namespace swordarena {

// The combo text: every kill shows a "1" rising from the middle of the arena, stacked onto the
// combo still showing, so that it counts the kills made in a row. Enabling it drops every handler
// that followed the kills before (a kill counter enabled earlier stops counting) but keeps the
// counters.
class Combo : public engine::Component {
public:
    static constexpr int kComboStyle = 3;
    static constexpr const char* kPointText = "1";
    static constexpr const char* kStackKey = "comboPoints";

    std::shared_ptr<swordarena::Stats> Stats;  // the shared statistics

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowComboPoints();

    common::Event::Subscription subscription_ = 0;
};

}  // namespace swordarena
