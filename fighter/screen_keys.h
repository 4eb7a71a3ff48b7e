#pragma once

#include "engine/core/component.h"

namespace fighter {

class Manager;

// The keys of the screens, for play without the pointer: Space or Return starts from the start
// screen, Return or R restarts from the end screen, and Escape closes the settings or, when they are
// closed, leaves the game.
class ScreenKeys : public engine::Component {
public:
    engine::Ref<Manager> manager;

    void OnFrame() override;
};

}  // namespace fighter
