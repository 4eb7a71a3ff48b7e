#include "quiz/game.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "common/number_text.h"
#include "engine/core/game_object.h"
#include "engine/core/prefs.h"
#include "quiz/ui.h"

namespace quiz {

namespace {

// The entry as a 32-bit signed decimal integer; nothing for an empty entry, one that is not a
// number, or one whose number does not fit. Leading zeros are parsed away.
std::optional<int> ParseAnswer(std::string_view entry) {
    int value = 0;
    const char* end = entry.data() + entry.size();
    const auto [stop, error] = std::from_chars(entry.data(), end, value);
    if (entry.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

}  // namespace

void Game::NumInput(int value) { resultDisplay->text += common::ToText(value); }

void Game::CleanDisplay() { resultDisplay->text.clear(); }

void Game::CheckAnswer() {
    if (!HasQuestion(currentLevel)) return;
    const std::optional<int> parsed = ParseAnswer(resultDisplay->text);
    if (!parsed) return;
    userAnswer = *parsed;
    if (userAnswer == questions[currentLevel].answer) {
        uI->RightAnswer();
    } else {
        StartRoutine(WrongDisplay());
    }
}

void Game::NextLevel() {
    uI->NextLevel();
    // Past the last level there is nothing further to go on to.
    if (HasQuestion(currentLevel)) currentLevel += 1;
    LoadQuestion();
    prefs().SetInt(kLevelKey, currentLevel);
}

void Game::LoadLevel(int level) {
    // A negative level, such as a damaged stored "Level", opens the first one.
    currentLevel = std::max(level, 0);
    LoadQuestion();
    uI->LoadLevel();
}

void Game::StartAgain() {
    uI->HideFinished();
    prefs().SetInt(kLevelKey, 0);
    LoadLevel(0);
}

bool Game::HasQuestion(int level) const { return level >= 0 && level < static_cast<int>(questions.size()); }

// Past the last level the finished screen shows, over the last level's question: the quiz screen
// under it is never left blank, however it was reached.
void Game::LoadQuestion() {
    const bool finished = !HasQuestion(currentLevel);
    if (finished) uI->ShowFinished();
    if (questions.empty()) return;
    const int shown = finished ? static_cast<int>(questions.size()) - 1 : currentLevel;
    questionText->text = questions[static_cast<std::size_t>(shown)].questionText;
    levelText->text = "Level " + common::ToText(shown + 1);
    resultDisplay->text.clear();
}

engine::Routine Game::WrongDisplay() {
    wrongText->gameObject().SetActive(true);
    co_await engine::WaitSeconds(1.0f);
    wrongText->gameObject().SetActive(false);
}

}  // namespace quiz
