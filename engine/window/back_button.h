#pragma once

#include "engine/ui.h"
#include "engine/window/overlay.h"

namespace engine::window {

// A small round button in the top-left corner that leads out of the current scene. It takes the
// presses that begin on it, so the game underneath never sees them; a press released over it
// activates it, and whoever runs the scene takes the activation and leaves the scene.
class BackButton : public Overlay {
public:
    void SetShown(bool shown);
    bool shown() const { return shown_; }
    bool pressed() const { return pressed_; }

    // Screen pixels, origin bottom-left, scaled with the screen like a canvas.
    ScreenRect Rect(int screenWidth, int screenHeight) const;

    // True when the button takes the event, which then does not reach the game.
    bool PointerDown(Vector2 point, int screenWidth, int screenHeight);
    bool PointerUp(Vector2 point, int screenWidth, int screenHeight);
    // Whether it was activated since the last call.
    bool TakeActivation();

    void Paint(ShapeBatch& batch, const FontAtlas& atlas, int screenWidth, int screenHeight) override;

private:
    bool shown_ = true;
    bool pressed_ = false;
    bool activated_ = false;
};

}  // namespace engine::window
