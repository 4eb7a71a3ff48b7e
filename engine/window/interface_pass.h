#pragma once

#include <vector>

#include "engine/components/ui.h"
#include "engine/window/font_atlas.h"
#include "engine/window/shape_batch.h"
#include "engine/window/text_layout.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace engine::window {

// Turns the shown canvases into shapes in screen pixels: canvases in their sorting order (then
// creation order), and on each the widgets in hierarchy order, children over their parents.
class InterfacePass {
public:
    void Build(const Scene& scene, const FontAtlas& atlas, ShapeBatch& batch);

private:
    struct Context {
        const FontAtlas& atlas;
        ShapeBatch& batch;
        float scale;
        double seconds;
        bool dimmed;  // below a button that cannot be pressed
    };
    void AddTree(const GameObject& object, const Context& context);
    void AddImage(const Image& image, const Context& context);
    void AddButton(const Button& button, const Context& context);
    void AddFocusRing(const ScreenRect& rect, float radius, const Context& context);
    void AddLabel(const Text& text, const Context& context);
    void AddField(const InputField& field, const Context& context);

    std::vector<const Canvas*> canvases_;
    std::vector<TextLine> lines_;
};

}  // namespace engine::window
