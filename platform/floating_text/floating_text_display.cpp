#include "platform/floating_text/floating_text_display.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "common/float_chars.h"
#include "common/number_text.h"
#include "engine/components/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace platform {

namespace {

const TextStyle kDefaultStyle{};

// The whole text must be a number: "12" parses, while "12x" and an empty text give nullopt.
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
    // The icon must come after Show, because Begin hides any icon and ShowIcon takes its size and
    // place from the style and text that Begin set.
    Show(styleIndex, position, text).ShowIcon(icon);
}

void FloatingTextDisplay::ShowStackingText(int styleIndex, engine::Vector3 position,
                                           std::string_view numericText, std::string_view stackKey) {
    for (Stack& stack : stacks_) {
        if (stack.key != stackKey) continue;
        if (AddToRunning(stack, numericText)) return;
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
bool FloatingTextDisplay::AddToRunning(const Stack& stack, std::string_view numericText) {
    FloatingText* running = stack.text.Get();
    if (!running || !running->Showing() || running->Appearances() != stack.appearance) return false;
    const std::optional<float> shown = ParseNumber(running->text());
    const std::optional<float> added = ParseNumber(numericText);
    if (!shown || !added) return false;
    running->Restate(common::ToText(*shown + *added));
    return true;
}

const TextStyle& FloatingTextDisplay::StyleAt(int index) const {
    if (index < 0 || index >= static_cast<int>(styles.size())) return kDefaultStyle;
    return styles[static_cast<std::size_t>(index)];
}

// The newest text takes the place of one in its way; past the most texts, the first
// to begin gives way; otherwise an ended text shows again, or a new one.
FloatingText& FloatingTextDisplay::Show(int styleIndex, engine::Vector3 position, std::string_view text) {
    if (showing_.capacity() == 0) {  // room for every text the display makes, stacked ones too
        showing_.reserve(kMostShowing + kStacksRoom);
        ended_.reserve(kMostShowing + kStacksRoom);
    }
    const View view = ViewOfTheScene();
    // A stacked text keeps its place: a text that would begin over it begins a line above it.
    if (const FloatingText* stack = InTheWay(view, styleIndex, position, true))
        position = stack->gameObject().position() + view.up * (kLineSpacing * StyleAt(styleIndex).size);
    FloatingText* shown = InTheWay(view, styleIndex, position, false);
    if (!shown && showing_.size() >= kMostShowing) shown = GivingWay();
    if (shown) {
        Forget(*shown);
    } else {
        shown = TakeEnded();
        if (!shown) shown = &Make();
    }
    shown->Begin(StyleAt(styleIndex), position, text);
    showing_.push_back({engine::Ref<FloatingText>(*shown), styleIndex});
    return *shown;
}

// Across and up as the main camera sees the world; seen from the front without one.
FloatingTextDisplay::View FloatingTextDisplay::ViewOfTheScene() const {
    View view{engine::Vector3::Right(), engine::Vector3::Up()};
    if (const engine::Camera* camera = engine::Camera::Main(scene())) {
        const engine::Quaternion turn = camera->gameObject().rotation();
        view = {turn * engine::Vector3::Right(), turn * engine::Vector3::Up()};
    }
    return view;
}

// The first text of the style drawn where a text would begin: a stacked one only when `stacked`.
FloatingText* FloatingTextDisplay::InTheWay(const View& view, int styleIndex, engine::Vector3 position,
                                            bool stacked) const {
    const float height = StyleAt(styleIndex).size;
    for (const Showing& entry : showing_) {
        FloatingText* text = entry.text.Get();
        if (!text || entry.style != styleIndex || Stacked(*text) != stacked) continue;
        const engine::Vector3 apart = text->gameObject().position() - position;
        if (std::abs(engine::Vector3::Dot(apart, view.across)) < kSpotPerHeight * height &&
            std::abs(engine::Vector3::Dot(apart, view.up)) < kLineSpacing * height)
            return text;
    }
    return nullptr;
}

FloatingText* FloatingTextDisplay::GivingWay() {
    for (const Showing& entry : showing_) {
        FloatingText* text = entry.text.Get();
        if (text && !Stacked(*text)) return text;
    }
    return nullptr;
}

bool FloatingTextDisplay::Stacked(const FloatingText& text) const {
    return std::any_of(stacks_.begin(), stacks_.end(), [&text](const Stack& stack) {
        return stack.text.Get() == &text && text.Appearances() == stack.appearance && text.Showing();
    });
}

void FloatingTextDisplay::Forget(const FloatingText& text) {
    std::erase_if(showing_, [&text](const Showing& entry) { return entry.text.Get() == &text; });
}

void FloatingTextDisplay::TakeBack(FloatingText& text) {
    Forget(text);
    ended_.emplace_back(text);
}

FloatingText* FloatingTextDisplay::TakeEnded() {
    while (!ended_.empty()) {
        FloatingText* text = ended_.back().Get();
        ended_.pop_back();
        if (text && !text->Showing()) return text;
    }
    return nullptr;
}

// Every text is made with its icon's object, hidden, so that showing an icon later makes nothing.
FloatingText& FloatingTextDisplay::Make() {
    engine::GameObject& object = scene().CreateObject("FloatingText");
    auto& label = object.AddComponent<engine::WorldText>();
    auto& text = object.AddComponent<FloatingText>();
    // End hands the text back through this reference; without it the object would never be reused.
    text.label = label;
    text.display = *this;
    auto& icon = scene().CreateObject("Icon", &object).AddComponent<engine::SpriteRenderer>();
    icon.SetEnabled(false);
    text.icon = icon;
    ++made_;
    return text;
}

}  // namespace platform
