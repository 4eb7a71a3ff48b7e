#pragma once

#include <cstdint>
#include <vector>

#include "engine/components/ui.h"
#include "engine/core/input.h"
#include "engine/core/ref.h"

namespace engine {

class Scene;

// Menus by keys and a game controller. Whenever a screen with controls shows, one of its focusable
// buttons has the focus: the one marked `focusFirst`, else the largest, the first in reading order
// among equals. Only the topmost canvas that holds such buttons takes part, so a dialog keeps the
// focus to itself.
//   - the arrow keys, the D-pad and the left stick move the focus to the nearest control that way;
//     Tab and Shift+Tab go in reading order (top to bottom, left to right);
//   - Return, Space and the pad's A press the focused control as a click on it would.
// Keys and pad buttons that work the focus are taken from the game (Input::TakeKey). While no such
// screen shows (a game in play), nothing is taken and the keys keep the game's meanings.
class FocusNavigation {
public:
    void Handle(Scene& scene, Input& input);
    // A control the pointer pressed has the focus from then on.
    void Focus(Button* button);
    Button* Focused() const { return focused_.Get(); }
    // Whether this frame shows a screen with controls that take the focus.
    bool ControlsShown() const { return !candidates_.empty(); }

private:
    void Collect(Scene& scene, const Input& input);
    void KeepAFocus();
    void Move(Vector2 direction);
    void Step(int by);
    void Press(Button& button);
    bool StickPushed(const Input& input, Vector2& direction);

    Ref<Button> focused_;
    std::vector<Button*> candidates_;  // this frame's, in reading order
    bool stickCentred_ = true;
    std::uint64_t sceneLoad_ = 0;
};

}  // namespace engine
