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
// It stays readable however fast the calls come. Texts do not pile up where they show: a text that
// begins where a showing text of the same style is drawn at that moment, as the main camera sees
// them (within `kSpotPerHeight` times the style's text height across and `kLineSpacing` heights up or
// down),
// takes that text's place, the newest winning. At most `kMostShowing` texts show at once: beyond
// that, the text that began first gives way. A stacked text goes on for its own lifetime, however
// many numbers are added to it, and no other text takes its place: one that would begin over it
// begins a line above it instead.
//
// Each text is a scene object of its own, kept once it has ended and shown again by a later call,
// so that a steady stream of texts makes no objects: the display makes a new one only when no ended
// text waits. At most `kMostShowing` texts and the stacked ones are ever made.
//
//   auto* texts = platform::FloatingTextDisplay::Of(scene());
//   texts->ShowText(0, enemy.position(), "15");
//   texts->ShowStackingText(3, {0, 0, 0}, "1", "comboPoints");  // "2" while the first still shows
class FloatingTextDisplay : public engine::Component {
public:
    static constexpr std::size_t kMostShowing = 40;
    // How far across a text keeps its place from a new one, for each world unit of text height.
    static constexpr float kSpotPerHeight = 1.5f;
    // And how far up and down, in text heights: a line and a quarter, room for the outlines.
    static constexpr float kLineSpacing = 1.25f;

    // Addressed by index, the first being style 0. An index the list lacks shows in the default style.
    std::vector<TextStyle> styles{TextStyle{}};

    void ShowText(int styleIndex, engine::Vector3 position, std::string_view text);
    void ShowTextWithIcon(int styleIndex, engine::Vector3 position, std::string_view text, TextIcon icon);
    // While a text shown under `stackKey` is still showing, the number is added to the number it
    // shows, and the text goes on where and as long as it would have; otherwise, or when either text
    // is not a number, a new text starts and is kept under the key.
    void ShowStackingText(int styleIndex, engine::Vector3 position, std::string_view numericText,
                          std::string_view stackKey);

    // A text of this display that has ended comes back, to be shown again.
    void TakeBack(FloatingText& text);
    // The texts made so far, showing or ended.
    std::size_t TextCount() const { return made_; }
    // The texts showing now.
    std::size_t ShowingCount() const { return showing_.size(); }

    // The scene's display; nullptr when the scene has none.
    static FloatingTextDisplay* Of(const engine::Scene& scene);

private:
    struct Stack {
        std::string key;
        engine::Ref<FloatingText> text;
        int appearance = 0;  // the text's appearance that the stack shows
    };
    // A text showing, in the order the texts began.
    struct Showing {
        engine::Ref<FloatingText> text;
        int style = 0;
    };

    const TextStyle& StyleAt(int index) const;
    FloatingText& Show(int styleIndex, engine::Vector3 position, std::string_view text);
    static constexpr std::size_t kStacksRoom = 8;

    struct View {
        engine::Vector3 across;
        engine::Vector3 up;
    };
    View ViewOfTheScene() const;
    FloatingText* InTheWay(const View& view, int styleIndex, engine::Vector3 position, bool stacked) const;
    FloatingText* GivingWay();
    bool Stacked(const FloatingText& text) const;
    void Forget(const FloatingText& text);
    FloatingText* TakeEnded();
    FloatingText& Make();
    void Keep(Stack& stack, FloatingText& text);
    bool AddToRunning(const Stack& stack, std::string_view numericText);

    std::vector<Stack> stacks_;
    std::vector<Showing> showing_;
    // Ended texts, the last to end at the back.
    std::vector<engine::Ref<FloatingText>> ended_;
    std::size_t made_ = 0;
};

}  // namespace platform
