#pragma once

#include <optional>

#include "engine/components/ui.h"
#include "engine/core/component.h"

namespace swordarena {

// The on-screen stick of a phone: while the player holds its pad, the thumb's offset from the pad's
// middle is the way to walk (full at `reach` reference pixels, held to the unit circle), in place of
// the "Horizontal" and "Vertical" axes, and the knob follows the thumb. The stick shows on a mobile
// platform only, from the scene's load on; elsewhere the keys' hint shows instead. It reads the
// input and queues none, so that whoever watches the input for a player's own sees only theirs.
class MoveStick : public engine::Component {
public:
    engine::Ref<engine::GameObject> stickCanvas;  // shown on a mobile platform
    engine::Ref<engine::GameObject> keysHint;     // shown elsewhere
    engine::Ref<engine::Button> pad;
    engine::Ref<engine::Image> knob;
    float reach = 150.0f;

    // The thumb's offset, x to the right and y up, while the pad is held; nothing otherwise.
    std::optional<engine::Vector2> Heading() const;

    void OnEnable() override;
    void OnFrame() override;

private:
    void ShowForPlatform();
};

}  // namespace swordarena
