#pragma once

#include <vector>

#include "engine/components/ui_build.h"
#include "engine/core/component.h"

namespace quiz {

// Lays the quiz's screens out for the screen's shape: side by side on a landscape screen, stacked
// on one too narrow for that (a phone held upright). Checked every frame, since a phone may turn.
class ScreenLayout : public engine::Component {
public:
    // The width, in the canvases' reference pixels, that the landscape arrangement needs.
    static constexpr float kLandscapeWidth = 1640.0f;

    engine::Ref<engine::Canvas> reference;  // a canvas of the quiz: they all scale alike

    // The widget takes `landscape` or `portrait` by the screen's shape.
    void Place(engine::Widget& widget, const engine::Layout& landscape, const engine::Layout& portrait);
    bool Portrait() const;

    void OnStart() override;
    void OnFrame() override;

private:
    struct Placement {
        engine::Ref<engine::Widget> widget;
        engine::Layout landscape;
        engine::Layout portrait;
    };

    void Apply();

    std::vector<Placement> placements_;
};

}  // namespace quiz
