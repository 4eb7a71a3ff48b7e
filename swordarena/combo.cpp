/*
 * Turns each kill event into one stacking text, for as long as the combo is enabled.
 */
#include "swordarena/combo.h"

#include "engine/core/scene.h"
#include "platform/floating_text/floating_text_display.h"

namespace swordarena {

void Combo::OnEnable() {
    Stats->OnKillAdded.Clear();
    // Subscribed after the clearing, which would otherwise drop this handler too.
    subscription_ = Stats->OnKillAdded.Subscribe([this] { ShowComboPoints(); });
}

void Combo::OnDisable() { Stats->OnKillAdded.Unsubscribe(subscription_); }

void Combo::ShowComboPoints() {
    if (platform::FloatingTextDisplay* texts = platform::FloatingTextDisplay::Of(scene()))
        texts->ShowStackingText(kComboStyle, engine::Vector3::Zero(), kPointText, kStackKey);
}

}  // namespace swordarena
