/*
 * Keeps a landscape and a portrait layout for each placed widget and copies the fitting one into
 * it. Place records the pair. Apply, run at start and on every frame, measures the screen once and
 * then sets each widget.
 */
#include "quiz/screen_layout.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"

namespace quiz {

namespace {

// A button's label fills the button, as when the button was made.
void Set(engine::Widget& widget, const engine::Layout& layout) {
    widget.anchor = layout.anchor;
    widget.position = layout.position;
    widget.size = layout.size;
    if (!dynamic_cast<engine::Button*>(&widget)) return;
    for (engine::GameObject* part : widget.gameObject().children()) {
        if (auto* label = part->GetComponent<engine::Text>()) label->size = layout.size;
    }
}

}  // namespace

void ScreenLayout::Place(engine::Widget& widget, const engine::Layout& landscape,
                         const engine::Layout& portrait) {
    placements_.push_back({engine::Ref<engine::Widget>(widget), landscape, portrait});
    // Gives the widget a layout at once, before the first Apply.
    Set(widget, landscape);
}

bool ScreenLayout::Portrait() const {
    const int width = input().ScreenWidth();
    const int height = input().ScreenHeight();
    const float scale = reference->ScaleFactor(width, height);
    // At a scale of 0.5, 800 pixels make 1600 reference pixels, under 1640, so portrait; a scale
    // of 0 counts as landscape.
    return scale > 0.0f && static_cast<float>(width) / scale < kLandscapeWidth;
}

void ScreenLayout::OnStart() { Apply(); }

void ScreenLayout::OnFrame() { Apply(); }

void ScreenLayout::Apply() {
    const bool portrait = Portrait();
    for (const Placement& placement : placements_) {
        if (engine::Widget* widget = placement.widget.Get()) {
            Set(*widget, portrait ? placement.portrait : placement.landscape);
        }
    }
}

}  // namespace quiz
