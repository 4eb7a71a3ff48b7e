#include "quiz/bot.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/components/ui.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace quiz {

namespace {

// Real seconds before each press: a look at a new screen, the reading of a new question, and the
// time between two keys.
constexpr float kShortestLook = 0.4f;
constexpr float kLongestLook = 0.8f;
constexpr float kShortestRead = 0.8f;
constexpr float kLongestRead = 1.6f;
constexpr float kShortestKeystroke = 0.15f;
constexpr float kLongestKeystroke = 0.35f;

// Far beyond any answer that fits the entry, small enough that no step of a sum overflows.
constexpr long long kLargest = 1'000'000'000'000LL;

// Reads a sum by the usual rules: brackets first, then x and /, then + and -, each from the left.
class SumReader {
public:
    explicit SumReader(std::string_view text) : text_(text) {}

    std::optional<long long> Read() {
        const std::optional<long long> value = Sum();
        SkipSpaces();
        if (!value || at_ != text_.size()) return std::nullopt;
        return value;
    }

private:
    std::optional<long long> Sum() {
        std::optional<long long> value = Product();
        while (value) {
            const char sign = Next();
            if (sign != '+' && sign != '-') break;
            ++at_;
            const std::optional<long long> term = Product();
            if (!term) return std::nullopt;
            value = sign == '+' ? *value + *term : *value - *term;
            if (std::llabs(*value) > kLargest) return std::nullopt;
        }
        return value;
    }

    std::optional<long long> Product() {
        std::optional<long long> value = Factor();
        while (value) {
            const char sign = Next();
            const bool times = sign == 'x' || sign == 'X' || sign == '*';
            if (!times && sign != '/') break;
            ++at_;
            const std::optional<long long> factor = Factor();
            if (!factor) return std::nullopt;
            if (times) {
                if (*value != 0 && std::llabs(*factor) > kLargest / std::llabs(*value)) return std::nullopt;
                value = *value * *factor;
            } else {
                if (*factor == 0 || *value % *factor != 0) return std::nullopt;
                value = *value / *factor;
            }
        }
        return value;
    }

    std::optional<long long> Factor() {
        if (Next() == '(') {
            ++at_;
            const std::optional<long long> inside = Sum();
            if (!inside || Next() != ')') return std::nullopt;
            ++at_;
            return inside;
        }
        return Number();
    }

    std::optional<long long> Number() {
        SkipSpaces();
        long long value = 0;
        const std::size_t start = at_;
        for (; at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9'; ++at_) {
            value = value * 10 + (text_[at_] - '0');
            if (value > kLargest) return std::nullopt;
        }
        if (at_ == start) return std::nullopt;
        return value;
    }

    // The next character that is not a space; '\0' at the end.
    char Next() {
        SkipSpaces();
        return at_ < text_.size() ? text_[at_] : '\0';
    }

    void SkipSpaces() {
        while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<int> AnswerTo(std::string_view question) {
    const std::size_t equals = question.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::optional<long long> value = SumReader(question.substr(0, equals)).Read();
    if (!value || *value > std::numeric_limits<int>::max() || *value < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(*value);
}

void QuizBot::Play(const engine::Scene& scene, engine::Input& input, engine::Random& random) {
    ReleaseHeldKey(input);
    const double now = scene.engine().time().unscaledTime;
    const Screen screen = ScreenShown(scene);
    if (screen != screen_) {
        screen_ = screen;
        actAt_ = now + random.Range(kShortestLook, kLongestLook);
    }
    if (screen == Screen::Question) ReadQuestion(scene, random, now);
    if (screen == Screen::None || now < actAt_) return;
    Operate(screen, scene, input);
    actAt_ = now + random.Range(kShortestKeystroke, kLongestKeystroke);
}

// The overlays first: they cover the screens beneath and take their presses.
QuizBot::Screen QuizBot::ScreenShown(const engine::Scene& scene) const {
    if (engine::ShownWidget(scene, "finishedCanvas/menuButton")) return Screen::Finished;
    if (engine::ShownWidget(scene, "rightCanvas/nextButton")) return Screen::RightAnswer;
    if (engine::ShownWidget(scene, "gameCanvas/checkButton")) return Screen::Question;
    if (engine::ShownWidget(scene, "levelCanvas/level1")) return Screen::LevelMenu;
    if (engine::ShownWidget(scene, "menuCanvas/playButton")) return Screen::Menu;
    return Screen::None;
}

// Play resumes at the stored level; once every level is solved that is the finished screen
// again, so the bot starts over from the first level through the level menu.
void QuizBot::Operate(Screen screen, const engine::Scene& scene, engine::Input& input) {
    switch (screen) {
        case Screen::Menu:
            PressControl(scene, input,
                         solvedEveryLevel_ ? "menuCanvas/levelsButton" : "menuCanvas/playButton");
            break;
        case Screen::LevelMenu:
            PressControl(scene, input, "levelCanvas/level1");
            break;
        case Screen::Question:
            AnswerQuestion(scene, input);
            break;
        case Screen::RightAnswer:
            PressControl(scene, input, "rightCanvas/nextButton");
            break;
        case Screen::Finished:
            solvedEveryLevel_ = true;
            PressControl(scene, input, "finishedCanvas/menuButton");
            break;
        case Screen::None:
            break;
    }
}

// A new question gets a longer look, and the bot picks the keys it will type it on.
void QuizBot::ReadQuestion(const engine::Scene& scene, engine::Random& random, double now) {
    const engine::GameObject* shown = scene.Find("gameCanvas/questionText");
    const engine::Text* text = shown ? shown->GetComponent<engine::Text>() : nullptr;
    if (!text || text->text == question_) return;
    question_ = text->text;
    const std::optional<int> answer = AnswerTo(question_);
    // The pad has no minus key.
    answer_ = answer && *answer >= 0 ? std::to_string(*answer) : std::string();
    onKeyboard_ = random.Value() < 0.5f;
    actAt_ = std::max(actAt_, now + random.Range(kShortestRead, kLongestRead));
}

// One step towards the answer: the next digit, Check once it is all there, or Clear when the entry
// has gone astray.
void QuizBot::AnswerQuestion(const engine::Scene& scene, engine::Input& input) {
    if (answer_.empty() || engine::ShownWidget(scene, "gameCanvas/wrongText")) return;
    const engine::GameObject* shown = scene.Find("gameCanvas/resultDisplay");
    const engine::InputField* entry = shown ? shown->GetComponent<engine::InputField>() : nullptr;
    if (!entry) return;
    if (entry->text == answer_) {
        PressControl(scene, input, "gameCanvas/checkButton");
    } else if (answer_.starts_with(entry->text)) {
        TypeDigit(scene, input, answer_[entry->text.size()]);
    } else {
        PressControl(scene, input, "gameCanvas/clearButton");
    }
}

void QuizBot::TypeDigit(const engine::Scene& scene, engine::Input& input, char digit) {
    if (onKeyboard_) {
        const auto key = static_cast<engine::Key>(static_cast<int>(engine::Key::Digit0) + (digit - '0'));
        input.QueueKey(key, true);
        heldKey_ = key;
    } else {
        PressControl(scene, input, std::string("gameCanvas/key") + digit);
    }
}

void QuizBot::PressControl(const engine::Scene& scene, engine::Input& input, std::string_view path) {
    if (const engine::Widget* control = engine::ShownWidget(scene, path)) engine::Tap(input, *control);
}

// A key goes up in the frame after it went down.
void QuizBot::ReleaseHeldKey(engine::Input& input) {
    if (!heldKey_) return;
    input.QueueKey(*heldKey_, false);
    heldKey_.reset();
}

}  // namespace quiz
