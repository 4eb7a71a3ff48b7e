#pragma once

#include <string>

#include "engine/core/component.h"

// The pieces that belong to no single mini-game: the scene launcher, the texts of the exit
// confirmation, and the record of one playable sound.
namespace shell {

// Loads any scene by its build index; the launcher's controls are bound to it.
class LoadScene : public engine::Component {
public:
    void LoadMainGame(int index);
};

// The texts of the confirmation shown when the player presses the back button.
class AndroidBackButtonHandler : public engine::Component {
public:
    std::string title = "Exit Game";
    std::string message = "Are you sure you want to exit?";
    std::string yesButton = "Yes";
    std::string noButton = "No";
};

// One playable sound and how many copies of it are playing now.
struct Sound {
    std::string clip;
    int simultaneousPlayCount = 0;
};

}  // namespace shell
