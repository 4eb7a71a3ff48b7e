#pragma once

#include <string_view>
#include <vector>

#include "engine/components/ui.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "quiz/question.h"

namespace quiz {

class UI;

// The prefs store key of the level to resume at.
inline constexpr std::string_view kLevelKey = "Level";

// The quiz itself: the answer entry, checking it, and the levels, one question each. The level
// reached by going on is kept in the prefs store under "Level".
class Game : public engine::Component {
public:
    engine::Ref<engine::InputField> resultDisplay;
    std::vector<Question> questions;  // level index i asks questions[i]
    engine::Ref<UI> uI;
    engine::Ref<engine::Text> wrongText;
    engine::Ref<engine::Text> questionText;
    engine::Ref<engine::Text> levelText;
    int currentLevel = 0;
    int userAnswer = 0;

    // Appends the decimal digits of `value` to the entry.
    void NumInput(int value);
    void CleanDisplay();
    void CheckAnswer();
    // Goes on to the following level and stores it as the level to resume at.
    void NextLevel();
    void LoadLevel(int level);
    // From the finished screen: stores level 0 and opens it.
    void StartAgain();

private:
    bool HasQuestion(int level) const;
    void LoadQuestion();
    engine::Routine WrongDisplay();
};

}  // namespace quiz
