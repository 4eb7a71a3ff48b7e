/*
 * Puts short texts into the scene, each on an object of its own that carries a world text label
 * and a FloatingText started with a style, a position and its words. Plain texts, texts with an
 * icon and new stacking texts go through Spawn. A stacking call first looks in stacks_ for its key
 * and, while that entry's text still shows a number, restarts it with the sum instead.
 */
#include "platform/floating_text_display.h"

#include <charconv>
#include <optional>
#include <system_error>

#include "common/float_chars.h"
#include "common/number_text.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace platform {

namespace {

// StyleAt returns a reference to this, so it has to outlive the call, as a local default would
// not.
const TextStyle kDefaultStyle{};

// The whole text has to be a number: "12" gives 12, while "12x" leaves characters over and an
// empty text has none, so both give nullopt.
std::optional<float> ParseNumber(std::string_view text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [stop, error] = common::FromChars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

// Roughly where a bold text of this height ends on the left, for a picture beside it.
float IconOffset(std::string_view text, float height) {
    constexpr float kCharacterWidth = 0.6f;  // of the height
    // For "15" at height 1 this is -(0.6 + 0.7) = -1.3. The size counts bytes, so characters that
    // take several bytes push the picture farther out.
    return -(0.5f * kCharacterWidth * height * static_cast<float>(text.size()) + 0.7f * height);
}

}  // namespace

FloatingTextDisplay* FloatingTextDisplay::Of(const engine::Scene& scene) {
    return scene.FindObjectOfType<FloatingTextDisplay>();
}

void FloatingTextDisplay::ShowText(int styleIndex, engine::Vector3 position, std::string_view text) {
    Spawn(styleIndex, position, text);
}

void FloatingTextDisplay::ShowTextWithIcon(int styleIndex, engine::Vector3 position, std::string_view text,
                                           TextIcon icon) {
    FloatingText& shown = Spawn(styleIndex, position, text);
    const float height = StyleAt(styleIndex).size;
    engine::GameObject& picture = scene().CreateObject("Icon", &shown.gameObject());
    // The position is local to the text's object, so the picture moves along with the text.
    picture.SetLocalPosition({IconOffset(text, height), 0.5f * height, 0.0f});
    auto& sprite = picture.AddComponent<engine::SpriteRenderer>();
    sprite.shape = icon.shape;
    sprite.color = icon.color;
    sprite.size = {height, height};
    sprite.sortingOrder = shown.label->sortingOrder;
    shown.SetIcon(sprite);
}

void FloatingTextDisplay::ShowStackingText(int styleIndex, engine::Vector3 position,
                                           std::string_view numericText, std::string_view stackKey) {
    for (Stack& stack : stacks_) {
        if (stack.key != stackKey) continue;
        if (AddToRunning(stack, styleIndex, position, numericText)) return;
        // The entry is reused for the new text, so the list holds one entry per key however often
        // the key is shown.
        stack.text = Spawn(styleIndex, position, numericText);
        return;
    }
    stacks_.push_back({std::string(stackKey), Spawn(styleIndex, position, numericText)});
}

bool FloatingTextDisplay::AddToRunning(const Stack& stack, int styleIndex, engine::Vector3 position,
                                       std::string_view numericText) {
    FloatingText* running = stack.text.Get();
    if (!running || !running->Showing()) return false;
    // The sum is read back from the shown text, which is its only record; the stack holds no
    // number.
    const std::optional<float> shown = ParseNumber(running->text());
    const std::optional<float> added = ParseNumber(numericText);
    if (!shown || !added) return false;
    // A showing "1" and an added "1" restart as "2". The style and position are those of the
    // latest call, not of the call that began the stack.
    running->Begin(StyleAt(styleIndex), position, common::ToText(*shown + *added));
    return true;
}

const TextStyle& FloatingTextDisplay::StyleAt(int index) const {
    if (index < 0 || index >= static_cast<int>(styles.size())) return kDefaultStyle;
    return styles[static_cast<std::size_t>(index)];
}

FloatingText& FloatingTextDisplay::Spawn(int styleIndex, engine::Vector3 position, std::string_view text) {
    engine::GameObject& object = scene().CreateObject("FloatingText");
    auto& label = object.AddComponent<engine::WorldText>();
    auto& shown = object.AddComponent<FloatingText>();
    // ShowTextWithIcon reads the label's sorting order from the returned text, so the label has to
    // be linked here.
    shown.label = label;
    shown.Begin(StyleAt(styleIndex), position, std::string(text));
    return shown;
}

}  // namespace platform
