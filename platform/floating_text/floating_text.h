#pragma once

#include <string>
#include <string_view>

#include "engine/components/renderers.h"
#include "engine/core/component.h"

namespace platform {

class FloatingTextDisplay;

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

// One floating text: it rises from where it began and fades out over the second half of its
// lifetime. Then it ends: it hides, and its display keeps it to show a later text. Its time is the
// game's scaled time, so it slows down with the game.
class FloatingText : public engine::Component {
public:
    engine::Ref<engine::WorldText> label;
    engine::Ref<engine::SpriteRenderer> icon;  // on a child object; hidden while the text has none
    engine::Ref<FloatingTextDisplay> display;  // takes it back when it has ended

    // Starts, or starts afresh: from `position`, fully opaque, with the whole lifetime ahead, without
    // an icon.
    void Begin(const TextStyle& style, engine::Vector3 position, std::string_view text);
    // Shows another text in its place, going on as it was: from where it began, with the time it has
    // left.
    void Restate(std::string_view text);
    // Shows the icon at the left of the text, until the text ends or begins again.
    void ShowIcon(const TextIcon& picture);
    // Until its lifetime is over.
    bool Showing() const { return !ended_; }
    // Where it began, before it rose.
    engine::Vector3 origin() const { return origin_; }
    float age() const { return age_; }
    const std::string& text() const { return text_; }
    // How many times it has begun after having ended (or for the first time): a holder that noted
    // it can tell the text it saw from a later one shown by the same object.
    int Appearances() const { return appearances_; }

    void OnFrame() override;

private:
    void ShowAge();
    void End();
    void SetShown(bool shown);

    TextStyle style_;
    std::string text_;
    engine::Vector3 origin_;
    engine::Color iconColor_ = engine::Color::White();
    float age_ = 0.0f;
    bool ended_ = true;
    int appearances_ = 0;
};

}  // namespace platform
