#pragma once

#include <functional>
#include <string>

#include "engine/components/ui.h"
#include "engine/core/scene.h"

namespace engine {

// Helpers for scene code that lays out an interface, as an editor would.

struct Layout {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{400.0f, 80.0f};
};

Canvas& AddCanvas(Scene& scene, std::string name, int sortingOrder = 0);
Text& AddText(Scene& scene, GameObject& parent, std::string name, std::string text, Layout layout,
              float fontSize = 48.0f, Color color = Color::White());
Image& AddImage(Scene& scene, GameObject& parent, std::string name, Layout layout, Color color);
// A button with a centred label (a child object named "<name>Label").
Button& AddButton(Scene& scene, GameObject& parent, std::string name, std::string label, Layout layout,
                  std::function<void()> onClick, float fontSize = 44.0f);

// A click handler that calls an operation on a component, if the component still exists.
template <class T, class... Args>
std::function<void()> Bind(T& target, void (T::*operation)(Args...), Args... args) {
    Ref<T> ref(target);
    return [ref, operation, args...] {
        if (T* t = ref.Get()) (t->*operation)(args...);
    };
}

}  // namespace engine
