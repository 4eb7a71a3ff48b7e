/*
 * Checks the quiz's questions against an evaluator written here, apart from the game's own code.
 * Sum parses by recursive descent: Expression calls Term, Term calls Factor, and Factor calls
 * Expression again for brackets, all moving one shared cursor. A failure at any depth travels up
 * as nullopt. The evaluator is first tried on fixed cases, then run over the questions of a
 * started world.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "quiz_world.h"

namespace {

// Works out a question such as "(48 + 36) / 7 = ?" with whole numbers, the usual precedence and
// 'x' for times; nothing when it does not read or a division leaves a remainder.
class Sum {
public:
    explicit Sum(std::string text) : text_(std::move(text)) {}

    // Good for one call per object, since the cursor is not reset. The rest after the sum must be
    // exactly "= ?", so "7 + 1" parses to 8 and is still refused.
    std::optional<long> Value() {
        const std::optional<long> value = Expression();
        Skip();
        if (!value || text_.compare(at_, std::string::npos, "= ?") != 0) return std::nullopt;
        return value;
    }

private:
    std::optional<long> Expression() {
        std::optional<long> value = Term();
        while (value && (Peek() == '+' || Peek() == '-')) {
            const char op = text_[at_++];
            const std::optional<long> right = Term();
            if (!right) return std::nullopt;
            // Folding into the left value makes the signs work from the left: 20 - 6 - 4 becomes
            // 14, then 10.
            value = op == '+' ? *value + *right : *value - *right;
        }
        return value;
    }
    std::optional<long> Term() {
        std::optional<long> value = Factor();
        while (value && (Peek() == 'x' || Peek() == '/')) {
            const char op = text_[at_++];
            const std::optional<long> right = Factor();
            // The zero test must come before the remainder, which would otherwise divide by zero.
            // 7 / 2 leaves 1 and is refused.
            if (!right || (op == '/' && (*right == 0 || *value % *right != 0))) return std::nullopt;
            value = op == 'x' ? *value * *right : *value / *right;
        }
        return value;
    }
    std::optional<long> Factor() {
        if (Peek() == '(') {
            ++at_;
            const std::optional<long> value = Expression();
            if (Peek() != ')') return std::nullopt;
            ++at_;
            return value;
        }
        if (!std::isdigit(static_cast<unsigned char>(Peek()))) return std::nullopt;
        long value = 0;
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])))
            value = value * 10 + (text_[at_++] - '0');
        return value;
    }
    // Skips spaces first, so callers can advance past the returned sign directly. The '\0' at the
    // end matches no sign, digit or bracket, which stops the parse.
    char Peek() {
        Skip();
        return at_ < text_.size() ? text_[at_] : '\0';
    }
    void Skip() {
        while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    }

    std::string text_;
    std::size_t at_ = 0;
};

}  // namespace

TEST(QuizContent, TheCheckerReadsSumsAndRefusesWhatDoesNotWorkOut) {
    struct Case {
        std::string text;
        std::optional<long> value;
    };
    const std::vector<Case> cases = {
        {"2 + 3 = ?", 5},          {"12 x 15 - 45 = ?", 135},
        {"(48 + 36) / 7 = ?", 12}, {"7 / 2 = ?", std::nullopt},
        {"7 + = ?", std::nullopt}, {"7 + 1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Sum(c.text).Value(), c.value) << c.text;
}

TEST(QuizContent, EveryAnswerIsTheWholeNumberValueOfItsQuestion) {
    QuizWorld world;
    world.Start();
    for (const quiz::Question& question : world.game().questions) {
        EXPECT_EQ(Sum(question.questionText).Value(), question.answer) << question.questionText;
        EXPECT_GE(question.answer, 0) << "the pad has no minus key: " << question.questionText;
    }
}
