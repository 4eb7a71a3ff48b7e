/*
 * Builds interface objects from code: each helper creates an object, attaches its component, fills
 * it in and returns a reference for further settings. The widget helpers share one template that
 * applies the layout.
 */
#include "engine/components/ui_build.h"

namespace engine {

namespace {

// T must be a Widget, as the layout is copied into its fields. The copy is made once, so later
// changes to the Layout have no effect.
template <class T>
T& AddWidget(Scene& scene, GameObject& parent, std::string name, const Layout& layout) {
    GameObject& object = scene.CreateObject(std::move(name), &parent);
    T& widget = object.AddComponent<T>();
    widget.anchor = layout.anchor;
    widget.position = layout.position;
    widget.size = layout.size;
    return widget;
}

}  // namespace

Canvas& AddCanvas(Scene& scene, std::string name, int sortingOrder) {
    // Made without a parent, so the canvas heads its own tree.
    Canvas& canvas = scene.CreateObject(std::move(name)).AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

Text& AddText(Scene& scene, GameObject& parent, std::string name, std::string text, Layout layout,
              float fontSize, Color color) {
    Text& widget = AddWidget<Text>(scene, parent, std::move(name), layout);
    widget.text = std::move(text);
    widget.fontSize = fontSize;
    widget.color = color;
    return widget;
}

Image& AddImage(Scene& scene, GameObject& parent, std::string name, Layout layout, Color color) {
    Image& image = AddWidget<Image>(scene, parent, std::move(name), layout);
    image.color = color;
    return image;
}

Button& AddButton(Scene& scene, GameObject& parent, std::string name, std::string label, Layout layout,
                  std::function<void()> onClick, float fontSize) {
    // Built before the name is moved from on the next line.
    const std::string labelName = name + "Label";
    Button& button = AddWidget<Button>(scene, parent, std::move(name), layout);
    button.onClick = std::move(onClick);
    // The label gets the button's size and centre. A Text does not block the pointer by default,
    // so a press on the label still reaches the button. Resizing the button later leaves the
    // label's size as it was.
    AddText(scene, button.gameObject(), labelName, std::move(label), {{0.5f, 0.5f}, {}, layout.size},
            fontSize, Color::White());
    return button;
}

}  // namespace engine
