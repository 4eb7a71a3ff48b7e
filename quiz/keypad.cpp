/*
 * Each frame, turns key presses into calls on the game or edits of the shared entry. The canvases'
 * active states choose which keys count, and with neither screen on top every key is ignored.
 */
#include "quiz/keypad.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "quiz/game.h"

namespace quiz {

// One Return does one thing: the screen on top when it is pressed decides which.
void Keypad::OnFrame() {
    if (RightAnswerOnTop()) {
        if (input().KeyWentDown(engine::Key::Return)) game->NextLevel();
        return;
    }
    if (!QuizScreenOnTop()) return;
    // Digits go in before Return is looked at, so a digit and Return pressed in the same frame
    // check the entry with that digit in it.
    TypeDigits();
    if (input().KeyWentDown(engine::Key::Backspace)) RemoveLastCharacter();
    if (input().KeyWentDown(engine::Key::Return)) game->CheckAnswer();
}

bool Keypad::QuizScreenOnTop() const {
    return gameCanvas->gameObject().ActiveInHierarchy() && !rightCanvas->gameObject().ActiveInHierarchy() &&
           !finishedCanvas->gameObject().ActiveInHierarchy();
}

bool Keypad::RightAnswerOnTop() const {
    return rightCanvas->gameObject().ActiveInHierarchy() && !finishedCanvas->gameObject().ActiveInHierarchy();
}

void Keypad::TypeDigits() {
    for (int digit = 0; digit <= 9; ++digit) {
        const auto key = static_cast<engine::Key>(static_cast<int>(engine::Key::Digit0) + digit);
        if (input().KeyWentDown(key)) game->NumInput(digit);
    }
}

void Keypad::RemoveLastCharacter() {
    std::string& entry = resultDisplay->text;
    if (!entry.empty()) entry.pop_back();
}

}  // namespace quiz
