#pragma once

#include "engine/components/ui.h"
#include "engine/core/component.h"

namespace quiz {

class Game;

// The keyboard as the number pad, while the quiz screen is shown with nothing over it: the digit
// keys type their digit, Backspace removes the last character of the entry, Return checks it.
// Over a right answer, Return goes on to the next level, as Next does.
class Keypad : public engine::Component {
public:
    engine::Ref<Game> game;
    engine::Ref<engine::InputField> resultDisplay;
    engine::Ref<engine::Canvas> gameCanvas;
    engine::Ref<engine::Canvas> rightCanvas;
    engine::Ref<engine::Canvas> finishedCanvas;

    void OnFrame() override;

private:
    bool QuizScreenOnTop() const;
    bool RightAnswerOnTop() const;
    void TypeDigits();
    void RemoveLastCharacter();
};

}  // namespace quiz
