#pragma once

#include "engine/components/ui.h"
#include "engine/core/component.h"

namespace swordarena {

// The on-screen stick of a phone: while the player holds its pad, the thumb's offset from the pad's
// middle feeds the "Horizontal" and "Vertical" axes (full at `reach` reference pixels, held to the
// unit circle), and the knob follows the thumb; letting go gives the axes back to the keys. The
// stick shows on a mobile platform only; elsewhere the keys' hint shows instead.
class MoveStick : public engine::Component {
public:
    engine::Ref<engine::GameObject> stickCanvas;  // shown on a mobile platform
    engine::Ref<engine::GameObject> keysHint;     // shown elsewhere
    engine::Ref<engine::Button> pad;
    engine::Ref<engine::Image> knob;
    float reach = 150.0f;

    void OnFrame() override;

private:
    void ShowForPlatform();
    void Steer();
    void LetGo();

    bool steering_ = false;
};

}  // namespace swordarena
