#pragma once

#include "engine/components/ui.h"
#include "engine/core/component.h"

namespace duels {

// Makes a text swell and glow for a moment, as a score does when it has just changed.
class TextPulse : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    engine::Color glow{1.0f, 0.84f, 0.28f, 1.0f};
    float seconds = 1.2f;
    float swell = 0.3f;  // the largest growth of the font, as a part of its size

    void Play();
    bool Playing() const { return left_ > 0.0f; }
    void OnFrame() override;

private:
    float left_ = 0.0f;
    float restingSize_ = 0.0f;
    engine::Color restingColor_;
};

}  // namespace duels
