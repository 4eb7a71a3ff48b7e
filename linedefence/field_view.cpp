/*
 * Refits the orthographic camera to the current screen size, at the start and on every frame.
 */
#include "linedefence/field_view.h"

#include <algorithm>
#include <cmath>

#include "engine/components/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"

namespace linedefence {

namespace {
constexpr float kCameraDepth = -10.0f;
}  // namespace

void FieldView::OnStart() { Fit(); }

// Every frame, so that a window turned or resized keeps the field whole.
void FieldView::OnFrame() { Fit(); }

void FieldView::Fit() {
    const float width = static_cast<float>(input().ScreenWidth());
    const float height = static_cast<float>(input().ScreenHeight());
    const float canvasScale = std::sqrt(width / referenceResolution.x * height / referenceResolution.y);
    // Capped at half the height, so that the divisor below stays above zero.
    const float band = std::min(topBand * canvasScale, height / 2.0f);
    // The larger ratio fits both axes: a 10 by 10 field on 1000 by 600 pixels with a 100 pixel
    // band takes max(0.01, 0.02) = 0.02.
    const float worldPerPixel = std::max(size.x / width, size.y / (height - band));
    // Half a band upwards puts the field's centre midway below the band.
    gameObject().SetPosition({centre.x, centre.y + band / 2.0f * worldPerPixel, kCameraDepth});
    GetComponent<engine::Camera>()->orthographicSize = height / 2.0f * worldPerPixel;
}

}  // namespace linedefence
