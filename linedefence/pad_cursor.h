#pragma once

#include "engine/components/renderers.h"
#include "engine/core/component.h"

namespace linedefence {

// Drawing with a game controller: the right stick moves this cursor over the field, at a speed that
// grows with the push, and the right trigger draws from it (see Creator). It starts in the middle
// of the screen, where the trigger's press lands, and shows once the stick has moved it.
class PadCursor : public engine::Component {
public:
    float speed = 0.8f;                        // screen heights a second at a full push
    engine::Ref<engine::SpriteRenderer> mark;  // the ring at the cursor

    void OnStart() override;
    void OnFrame() override;

    // Screen pixels, origin bottom-left.
    engine::Vector2 ScreenPosition() const { return screenPosition; }

private:
    void Follow();

    engine::Vector2 screenPosition;
};

}  // namespace linedefence
