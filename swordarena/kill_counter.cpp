#include "swordarena/kill_counter.h"

#include "common/number_text.h"

namespace swordarena {

// The handler reaches this counter only while it is enabled: a disabled or destroyed counter has
// unsubscribed (a component is always disabled before it is destroyed).
void KillCounter::OnEnable() {
    Stats->Reset();
    subscription_ = Stats->OnKillAdded.Subscribe([this] { ShowKills(); });
}

void KillCounter::OnDisable() { Stats->OnKillAdded.Unsubscribe(subscription_); }

void KillCounter::ShowKills() {
    if (engine::Text* shown = Counter.Get()) shown->text = common::ToText(Stats->GetKills());
}

}  // namespace swordarena
