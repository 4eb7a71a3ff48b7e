/*
 * Helpers through which a bot finds what is on screen and queues pointer input. They only read the
 * scene; what they change is the input queue or the caller's output point.
 */
#include "engine/play/bot.h"

#include "engine/components/camera.h"
#include "engine/components/ui.h"
#include "engine/core/scene.h"

namespace engine {

const Widget* ShownWidget(const Scene& scene, std::string_view path) {
    const GameObject* object = scene.Find(path);
    if (!object) return nullptr;
    const Widget* widget = object->GetComponent<Widget>();
    // A missing object, a missing widget and a disabled one all give null.
    return widget && widget->enabled() ? widget : nullptr;
}

void Tap(Input& input, Vector2 point) {
    input.QueuePointerDown(point);
    input.QueuePointerUp(point);
}

void Tap(Input& input, const Widget& widget) {
    const ScreenRect rect = widget.Rect();
    Tap(input, {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f});
}

bool ScreenPointOf(const Scene& scene, Vector3 world, Vector2& screen) {
    const Camera* camera = Camera::Main(scene);
    if (!camera) return false;
    const Vector3 point = camera->WorldToScreenPoint(world);
    // A negative depth lies behind the camera; `screen` is then left untouched.
    if (point.z < 0.0f) return false;
    screen = {point.x, point.y};
    return true;
}

}  // namespace engine
