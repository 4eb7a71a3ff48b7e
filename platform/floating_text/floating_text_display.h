#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "platform/floating_text/floating_text.h"

namespace platform {

// Shows floating texts in the world: rising texts at a position, with an icon, or stacked onto a
// running text of the same key. A scene has one, shared by every component that shows texts:
// find it with `Of(scene)`.
//
// Each text is a scene object of its own, kept once it has ended and shown again by a later call,
// so that a steady stream of texts makes no objects: the display makes a new one only while fewer
// than `kReserve` ended texts wait, and otherwise shows the text that ended first. (The reserve
// keeps a text from turning into another the moment it ends, for whoever still watches it.)
//
//   auto* texts = platform::FloatingTextDisplay::Of(scene());
//   texts->ShowText(0, enemy.position(), "15");
//   texts->ShowStackingText(3, {0, 0, 0}, "1", "comboPoints");  // "2" while the first still shows
class FloatingTextDisplay : public engine::Component {
public:
    static constexpr std::size_t kReserve = 8;

    // Addressed by index, the first being style 0. An index the list lacks shows in the default style.
    std::vector<TextStyle> styles{TextStyle{}};

    void ShowText(int styleIndex, engine::Vector3 position, std::string_view text);
    void ShowTextWithIcon(int styleIndex, engine::Vector3 position, std::string_view text, TextIcon icon);
    // While a text shown under `stackKey` is still showing, the number is added to the number it
    // shows and the text starts afresh (from `position`, with its whole lifetime); otherwise, or when
    // either text is not a number, a new text starts and is kept under the key.
    void ShowStackingText(int styleIndex, engine::Vector3 position, std::string_view numericText,
                          std::string_view stackKey);

    // A text of this display that has ended comes back, to be shown again.
    void TakeBack(FloatingText& text);
    // The texts made so far, showing or ended.
    std::size_t TextCount() const { return made_; }

    // The scene's display; nullptr when the scene has none.
    static FloatingTextDisplay* Of(const engine::Scene& scene);

private:
    struct Stack {
        std::string key;
        engine::Ref<FloatingText> text;
        int appearance = 0;  // the text's appearance that the stack shows
    };

    const TextStyle& StyleAt(int index) const;
    FloatingText& Show(int styleIndex, engine::Vector3 position, std::string_view text);
    FloatingText* TakeEnded();
    FloatingText& Make();
    void Keep(Stack& stack, FloatingText& text);
    bool AddToRunning(const Stack& stack, int styleIndex, engine::Vector3 position,
                      std::string_view numericText);

    std::vector<Stack> stacks_;
    // Ended texts, the first to end at `endedFirst_`; the vector is compacted now and then.
    std::vector<engine::Ref<FloatingText>> ended_;
    std::size_t endedFirst_ = 0;
    std::size_t made_ = 0;
};

}  // namespace platform
