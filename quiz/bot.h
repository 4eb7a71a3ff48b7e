#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/play/bot.h"

namespace quiz {

// The answer to a question as the quiz shows it, "(48 + 36) / 7 = ?": whole numbers, + and -, x
// (or *) and / taken before them, brackets. Nothing for a text that is no such sum, for a division
// that leaves a remainder, or for an answer that does not fit the entry's 32 bits.
std::optional<int> AnswerTo(std::string_view question);

// Plays the quiz as a quick, careful player. It presses Play, reads each question as shown, works
// the answer out and types it a digit at a time, on the number pad or on the keyboard's digits as
// it fancies, then presses Check and goes on with Next. Once every level is solved it goes back to
// the menu and starts again from the first level through the level menu. Each press comes after a
// moment's look, longer for a new question, as a player's would.
class QuizBot : public engine::Bot {
public:
    void Play(const engine::Scene& scene, engine::Input& input, engine::Random& random) override;

private:
    // The screen on top, which the bot's next press is for.
    enum class Screen { None, Menu, LevelMenu, Question, RightAnswer, Finished };

    Screen ScreenShown(const engine::Scene& scene) const;
    void Operate(Screen screen, const engine::Scene& scene, engine::Input& input);
    void AnswerQuestion(const engine::Scene& scene, engine::Input& input);
    void ReadQuestion(const engine::Scene& scene, engine::Random& random, double now);
    void TypeDigit(const engine::Scene& scene, engine::Input& input, char digit);
    void PressControl(const engine::Scene& scene, engine::Input& input, std::string_view path);
    void ReleaseHeldKey(engine::Input& input);

    Screen screen_ = Screen::None;
    double actAt_ = 0.0;  // real seconds: the bot's next press, not before
    std::string question_;
    std::string answer_;       // as typed; empty when the question is none the bot can answer
    bool onKeyboard_ = false;  // the keyboard's digits for this question, else the pad's keys
    std::optional<engine::Key> heldKey_;
    bool solvedEveryLevel_ = false;
};

}  // namespace quiz
