#include "platform/floating_text/floating_text.h"

#include "common/math.h"
#include "engine/components/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "platform/floating_text/floating_text_display.h"

namespace platform {

namespace {

// Roughly where a bold text of this height ends on the left, for a picture beside it.
float IconOffset(std::size_t characters, float height) {
    constexpr float kCharacterWidth = 0.6f;  // of the height
    return -(0.5f * kCharacterWidth * height * static_cast<float>(characters) + 0.7f * height);
}

}  // namespace

void FloatingText::Begin(const TextStyle& style, engine::Vector3 position, std::string_view text) {
    if (ended_) {
        ended_ = false;
        ++appearances_;
    }
    style_ = style;
    text_.assign(text);
    origin_ = position;
    age_ = 0.0f;
    SetShown(true);
    if (engine::SpriteRenderer* picture = icon.Get()) picture->SetEnabled(false);
    if (engine::WorldText* shown = label.Get()) {
        shown->text = text_;
        shown->height = style_.size;
        shown->bold = style_.bold;
    }
    ShowAge();
}

void FloatingText::Restate(std::string_view text) {
    text_.assign(text);
    if (engine::WorldText* shown = label.Get()) shown->text = text_;
}

// A text without an icon's object yet gets one, kept from then on. Like the text, the icon faces the camera:
// the text's object takes the main camera's turn, so that "left of the text" is the screen's left.
void FloatingText::ShowIcon(const TextIcon& picture) {
    if (!icon) icon = scene().CreateObject("Icon", &gameObject()).AddComponent<engine::SpriteRenderer>();
    if (const engine::Camera* camera = engine::Camera::Main(scene()))
        gameObject().SetRotation(camera->gameObject().rotation());
    engine::SpriteRenderer& sprite = *icon;
    const float height = style_.size;
    sprite.gameObject().SetLocalPosition({IconOffset(text_.size(), height), 0.5f * height, 0.0f});
    sprite.shape = picture.shape;
    sprite.size = {height, height};
    sprite.sortingOrder = label ? label->sortingOrder : 0;
    iconColor_ = picture.color;
    sprite.SetEnabled(true);
    ShowAge();
}

void FloatingText::OnFrame() {
    if (ended_) return;
    age_ += time().deltaTime;
    if (age_ >= style_.lifetime) {
        End();
        return;
    }
    ShowAge();
}

// Hidden, it is also see-through, for whoever reads its colour.
void FloatingText::End() {
    ended_ = true;
    SetShown(false);
    if (engine::WorldText* shown = label.Get()) shown->color = style_.color.WithAlpha(0.0f);
    if (FloatingTextDisplay* owner = display.Get()) owner->TakeBack(*this);
}

// A hidden text costs nothing in the frame and draws nothing.
void FloatingText::SetShown(bool shown) {
    SetEnabled(shown);
    if (engine::WorldText* shownLabel = label.Get()) shownLabel->SetEnabled(shown);
    if (engine::SpriteRenderer* picture = icon.Get(); picture && !shown) picture->SetEnabled(false);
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
