#pragma once

#include <string>

#include "engine/component.h"
#include "engine/renderers.h"

namespace platform {

// How a floating text looks and moves.
struct TextStyle {
    engine::Color color = engine::Color::White();
    float size = 0.5f;       // the text's height, world units
    float riseSpeed = 1.0f;  // world units per second of scaled time, upwards
    float lifetime = 1.0f;   // seconds of scaled time
    bool bold = true;
};

// A small picture at the left of a text: a shape and a colour.
struct TextIcon {
    engine::Shape2D shape = engine::Shape2D::Circle;
    engine::Color color = engine::Color::White();
};

// One floating text: it rises from where it began, fades out over the second half of its lifetime
// and then destroys its object. Its time is the game's scaled time, so it slows down with the game.
class FloatingText : public engine::Component {
public:
    engine::Ref<engine::WorldText> label;
    engine::Ref<engine::SpriteRenderer> icon;  // empty for a text without an icon

    // Starts, or starts afresh: from `position`, fully opaque, with the whole lifetime ahead.
    void Begin(const TextStyle& style, engine::Vector3 position, std::string text);
    void SetIcon(engine::SpriteRenderer& sprite);
    // Until its lifetime is over.
    bool Showing() const { return !ended_; }
    const std::string& text() const { return text_; }

    void OnFrame() override;

private:
    void ShowAge();

    TextStyle style_;
    std::string text_;
    engine::Vector3 origin_;
    engine::Color iconColor_ = engine::Color::White();
    float age_ = 0.0f;
    bool ended_ = false;
};

}  // namespace platform
