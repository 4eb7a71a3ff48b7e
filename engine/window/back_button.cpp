/*
 * Places, operates and draws a round button in a corner of the screen. A press inside its
 * rectangle sets a pressed state, the release ends it and may leave an activation, which waits
 * until TakeActivation collects it. Hit tests and painting both go through Rect, so the drawn disc
 * and the area that reacts scale together.
 */
#include "engine/window/back_button.h"

#include <algorithm>
#include <cmath>

namespace engine::window {

namespace {

// Reference pixels of a 1920 x 1080 screen.
constexpr float kDiameter = 84.0f;
constexpr float kMargin = 28.0f;
constexpr float kReferenceWidth = 1920.0f;
constexpr float kReferenceHeight = 1080.0f;

float ScaleFor(int screenWidth, int screenHeight) {
    return std::sqrt(static_cast<float>(screenWidth) / kReferenceWidth * static_cast<float>(screenHeight) /
                     kReferenceHeight);
}

}  // namespace

void BackButton::SetShown(bool shown) {
    shown_ = shown;
    // Hiding also drops a press in progress and an activation not yet taken, so neither shows up
    // later.
    if (!shown) pressed_ = activated_ = false;
}

ScreenRect BackButton::Rect(int screenWidth, int screenHeight) const {
    const float scale = ScaleFor(screenWidth, screenHeight);
    const float size = kDiameter * scale;
    const float margin = kMargin * scale;
    // With the origin at the bottom, the top margin is subtracted from the height: at 1920 x 1080
    // the bottom edge is 1080 - 28 - 84 = 968.
    return {margin, static_cast<float>(screenHeight) - margin - size, size, size};
}

bool BackButton::PointerDown(Vector2 point, int screenWidth, int screenHeight) {
    // The test uses the bounding square, so its corners outside the disc count too.
    if (!shown_ || !Rect(screenWidth, screenHeight).Contains(point)) return false;
    pressed_ = true;
    return true;
}

bool BackButton::PointerUp(Vector2 point, int screenWidth, int screenHeight) {
    // A press that began here keeps its release wherever the pointer ends up; sliding off only
    // prevents the activation.
    if (!pressed_) return false;
    pressed_ = false;
    if (shown_ && Rect(screenWidth, screenHeight).Contains(point)) activated_ = true;
    return true;
}

bool BackButton::TakeActivation() {
    const bool activated = activated_;
    activated_ = false;
    return activated;
}

void BackButton::Paint(ShapeBatch& batch, const FontAtlas&, int screenWidth, int screenHeight) {
    if (!shown_) return;
    const ScreenRect rect = Rect(screenWidth, screenHeight);
    const float scale = ScaleFor(screenWidth, screenHeight);
    const float radius = rect.width * 0.5f;
    const Vector3 centre{rect.x + radius, rect.y + radius, 0.0f};

    Shape disc;
    disc.kind = ShapeKind::Ellipse;
    disc.centre = centre + Vector3{0.0f, -3.0f * scale, 0.0f};
    disc.halfSize = {radius, radius};
    disc.color = {0.0f, 0.0f, 0.0f, 0.30f};
    disc.softness = 10.0f * scale;
    batch.Add(disc);  // shadow

    disc.centre = centre;
    disc.softness = 0.0f;
    disc.color = pressed_ ? Color{0.30f, 0.32f, 0.40f, 0.92f} : Color{0.12f, 0.13f, 0.18f, 0.78f};
    disc.shade = 0.08f;
    batch.Add(disc);

    disc.shade = 0.0f;
    // The same shape is added a third time as an outline, at least 1.5 pixels thick on small
    // screens.
    disc.ring = std::max(1.5f, 3.0f * scale);
    disc.color = {1.0f, 1.0f, 1.0f, 0.85f};
    batch.Add(disc);

    // The arrow: two rounded strokes meeting at its tip, and a shaft.
    const float stroke = std::max(2.0f, 6.0f * scale);
    const float arm = radius * 0.36f;
    const Vector3 tip = centre + Vector3{-radius * 0.30f, 0.0f, 0.0f};
    auto addStroke = [&](Vector3 from, Vector3 to) {
        const Vector3 along = to - from;
        Shape bar;
        bar.centre = (from + to) * 0.5f;
        bar.right = along.Normalized();
        bar.up = Vector3{-bar.right.y, bar.right.x, 0.0f};
        // Half a stroke is added at each end, so the rounded caps are centred on `from` and `to`
        // and strokes that share the tip join smoothly.
        bar.halfSize = {along.Magnitude() * 0.5f + stroke * 0.5f, stroke * 0.5f};
        bar.cornerRadius = stroke * 0.5f;
        bar.color = Color::White();
        batch.Add(bar);
    };
    // 0.7071 is the sine and cosine of 45 degrees, so each slanted stroke is `arm` long.
    const float diagonal = arm * 0.7071f;
    addStroke(tip, tip + Vector3{diagonal, diagonal, 0.0f});
    addStroke(tip, tip + Vector3{diagonal, -diagonal, 0.0f});
    addStroke(tip, centre + Vector3{radius * 0.36f, 0.0f, 0.0f});
}

}  // namespace engine::window
