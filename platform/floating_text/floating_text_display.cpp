#include "platform/floating_text/floating_text_display.h"

#include <charconv>
#include <optional>
#include <system_error>

#include "common/float_chars.h"
#include "common/number_text.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace platform {

namespace {

const TextStyle kDefaultStyle{};

// Below this many taken entries the ended list is not worth compacting.
constexpr std::size_t kCompactAfter = 64;

std::optional<float> ParseNumber(std::string_view text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [stop, error] = common::FromChars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

FloatingTextDisplay* FloatingTextDisplay::Of(const engine::Scene& scene) {
    return scene.FindObjectOfType<FloatingTextDisplay>();
}

void FloatingTextDisplay::ShowText(int styleIndex, engine::Vector3 position, std::string_view text) {
    Show(styleIndex, position, text);
}

void FloatingTextDisplay::ShowTextWithIcon(int styleIndex, engine::Vector3 position, std::string_view text,
                                           TextIcon icon) {
    Show(styleIndex, position, text).ShowIcon(icon);
}

void FloatingTextDisplay::ShowStackingText(int styleIndex, engine::Vector3 position,
                                           std::string_view numericText, std::string_view stackKey) {
    for (Stack& stack : stacks_) {
        if (stack.key != stackKey) continue;
        if (AddToRunning(stack, styleIndex, position, numericText)) return;
        Keep(stack, Show(styleIndex, position, numericText));
        return;
    }
    stacks_.push_back({std::string(stackKey), {}, 0});
    Keep(stacks_.back(), Show(styleIndex, position, numericText));
}

void FloatingTextDisplay::Keep(Stack& stack, FloatingText& text) {
    stack.text = text;
    stack.appearance = text.Appearances();
}

// A stack's text may have ended and be showing another text by now: then it is not the stack's.
bool FloatingTextDisplay::AddToRunning(const Stack& stack, int styleIndex, engine::Vector3 position,
                                       std::string_view numericText) {
    FloatingText* running = stack.text.Get();
    if (!running || !running->Showing() || running->Appearances() != stack.appearance) return false;
    const std::optional<float> shown = ParseNumber(running->text());
    const std::optional<float> added = ParseNumber(numericText);
    if (!shown || !added) return false;
    running->Begin(StyleAt(styleIndex), position, common::ToText(*shown + *added));
    return true;
}

const TextStyle& FloatingTextDisplay::StyleAt(int index) const {
    if (index < 0 || index >= static_cast<int>(styles.size())) return kDefaultStyle;
    return styles[static_cast<std::size_t>(index)];
}

FloatingText& FloatingTextDisplay::Show(int styleIndex, engine::Vector3 position, std::string_view text) {
    FloatingText* shown = TakeEnded();
    if (!shown) shown = &Make();
    shown->Begin(StyleAt(styleIndex), position, text);
    return *shown;
}

void FloatingTextDisplay::TakeBack(FloatingText& text) { ended_.emplace_back(text); }

FloatingText* FloatingTextDisplay::TakeEnded() {
    while (ended_.size() - endedFirst_ > kReserve) {
        FloatingText* text = ended_[endedFirst_++].Get();
        if (endedFirst_ >= kCompactAfter && 2 * endedFirst_ >= ended_.size()) {
            ended_.erase(ended_.begin(), ended_.begin() + static_cast<std::ptrdiff_t>(endedFirst_));
            endedFirst_ = 0;
        }
        if (text && !text->Showing()) return text;
    }
    return nullptr;
}

// Every text is made with its icon's object, hidden, so that showing an icon later makes nothing.
FloatingText& FloatingTextDisplay::Make() {
    engine::GameObject& object = scene().CreateObject("FloatingText");
    auto& label = object.AddComponent<engine::WorldText>();
    auto& text = object.AddComponent<FloatingText>();
    text.label = label;
    text.display = *this;
    auto& icon = scene().CreateObject("Icon", &object).AddComponent<engine::SpriteRenderer>();
    icon.SetEnabled(false);
    text.icon = icon;
    ++made_;
    return text;
}

}  // namespace platform
