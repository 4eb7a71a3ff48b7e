#pragma once

#include <string>

namespace quiz {

// One level of the quiz: the question as the player reads it and its right answer.
struct Question {
    std::string questionText;
    int answer = 0;
};

}  // namespace quiz
