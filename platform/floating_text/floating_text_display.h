#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "platform/floating_text/floating_text.h"

namespace platform {

// Shows floating texts in the world: rising texts at a position, with an icon, or stacked onto a
// running text of the same key. A scene has one, shared by every component that shows texts:
// find it with `Of(scene)`. Each text is a scene object of its own (see FloatingText).
class FloatingTextDisplay : public engine::Component {
public:
    // Addressed by index, the first being style 0. An index the list lacks shows in the default style.
    std::vector<TextStyle> styles{TextStyle{}};

    void ShowText(int styleIndex, engine::Vector3 position, std::string_view text);
    void ShowTextWithIcon(int styleIndex, engine::Vector3 position, std::string_view text, TextIcon icon);
    // While a text shown under `stackKey` is still showing, the number is added to the number it
    // shows and the text starts afresh (from `position`, with its whole lifetime); otherwise, or when
    // either text is not a number, a new text starts and is kept under the key.
    void ShowStackingText(int styleIndex, engine::Vector3 position, std::string_view numericText,
                          std::string_view stackKey);

    // The scene's display; nullptr when the scene has none.
    static FloatingTextDisplay* Of(const engine::Scene& scene);

private:
    struct Stack {
        std::string key;
        engine::Ref<FloatingText> text;
    };

    const TextStyle& StyleAt(int index) const;
    FloatingText& Spawn(int styleIndex, engine::Vector3 position, std::string_view text);
    bool AddToRunning(const Stack& stack, int styleIndex, engine::Vector3 position,
                      std::string_view numericText);

    std::vector<Stack> stacks_;
};

}  // namespace platform
