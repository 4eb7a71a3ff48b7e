/*
 * Works out where widgets lie in screen pixels and tests points against them. Nothing is cached:
 * each Rect call climbs the parents again, so a changed window or a moved parent shows at once.
 */
#include "engine/components/ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace engine {

float Canvas::ScaleFactor(int screenWidth, int screenHeight) const {
    // The floor of 1 avoids a division by zero. With the default reference, a 960 by 1080 window
    // gives ratios 0.5 and 1, and a scale of about 0.71.
    const float wide = static_cast<float>(screenWidth) / std::max(referenceResolution.x, 1.0f);
    const float high = static_cast<float>(screenHeight) / std::max(referenceResolution.y, 1.0f);
    return std::sqrt(wide * high);
}

Canvas* Widget::OwningCanvas() const { return gameObject().GetComponentInParent<Canvas>(); }

ScreenRect Widget::Rect() const {
    const Input& in = input();
    const Canvas* canvas = OwningCanvas();
    const float scale = canvas ? canvas->ScaleFactor(in.ScreenWidth(), in.ScreenHeight()) : 1.0f;
    ScreenRect parentRect{0.0f, 0.0f, static_cast<float>(in.ScreenWidth()),
                          static_cast<float>(in.ScreenHeight())};
    // The nearest widget above gives the parent rectangle, and plain objects between are passed
    // over. Reaching a canvas first leaves the whole screen.
    for (const GameObject* up = gameObject().parent(); up; up = up->parent()) {
        if (const Widget* parentWidget = up->GetComponent<Widget>()) {
            parentRect = parentWidget->Rect();
            break;
        }
        if (up->GetComponent<Canvas>()) break;
    }
    // On a parent 1920 wide at x 0, anchor 0.5 and position 100 at scale 1 put the centre at 1060;
    // a width of 160 then starts at 980.
    const float centreX = parentRect.x + anchor.x * parentRect.width + position.x * scale;
    const float centreY = parentRect.y + anchor.y * parentRect.height + position.y * scale;
    const float width = size.x * scale;
    const float height = size.y * scale;
    return {centreX - width / 2.0f, centreY - height / 2.0f, width, height};
}

bool EventSystem::PointerOverInterface(const Scene& scene, Vector2 screenPoint) {
    for (const Widget* widget : scene.Enabled<Widget>()) {
        if (widget->blocksPointer && widget->Rect().Contains(screenPoint)) return true;
    }
    return false;
}

}  // namespace engine
