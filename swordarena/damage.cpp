#include "swordarena/damage.h"

#include "common/number_text.h"

namespace swordarena {

// As with the kill counter, the handler lives exactly as long as the display is enabled.
void Damage::OnEnable() {
    Stats->Reset();
    subscription_ = Stats->OnDamageDealt.Subscribe([this] { DamageDealt(); });
}

void Damage::OnDisable() { Stats->OnDamageDealt.Unsubscribe(subscription_); }

void Damage::DamageDealt() {
    if (engine::Text* shown = Counter.Get()) shown->text = common::ToText(Stats->GetDealtDamage());
}

}  // namespace swordarena
