#include "platform/floating_text/floating_text.h"

#include <utility>

#include "common/math.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace platform {

void FloatingText::Begin(const TextStyle& style, engine::Vector3 position, std::string text) {
    style_ = style;
    text_ = std::move(text);
    origin_ = position;
    age_ = 0.0f;
    ended_ = false;
    if (engine::WorldText* shown = label.Get()) {
        shown->text = text_;
        shown->height = style_.size;
        shown->bold = style_.bold;
    }
    ShowAge();
}

void FloatingText::SetIcon(engine::SpriteRenderer& sprite) {
    icon = sprite;
    iconColor_ = sprite.color;
    ShowAge();
}

void FloatingText::OnFrame() {
    if (ended_) return;
    age_ += time().deltaTime;
    if (age_ >= style_.lifetime) {
        ended_ = true;
        scene().Destroy(gameObject());
        return;
    }
    ShowAge();
}

void FloatingText::ShowAge() {
    gameObject().SetPosition(origin_ + engine::Vector3::Up() * (style_.riseSpeed * age_));
    const float left = style_.lifetime > 0.0f ? 1.0f - age_ / style_.lifetime : 0.0f;
    const float opacity = common::Clamp01(2.0f * left);
    if (engine::WorldText* shown = label.Get())
        shown->color = style_.color.WithAlpha(style_.color.a * opacity);
    if (engine::SpriteRenderer* picture = icon.Get())
        picture->color = iconColor_.WithAlpha(iconColor_.a * opacity);
}

}  // namespace platform
