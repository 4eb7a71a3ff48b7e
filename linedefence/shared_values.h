#pragma once

#include "common/color.h"

// What the line creator, the timer and the game manager share.
namespace linedefence {

// How the budget and time rewards are announced: in yellow, for two seconds of scaled time.
inline constexpr common::Color kRewardYellow = common::Color::FromBytes(255, 235, 4);
inline constexpr float kRewardNoticeSeconds = 2.0f;

// The build index that Escape and the restart control load: this game again, in its own build table.
inline constexpr int kRestartSceneIndex = 1;

}  // namespace linedefence
