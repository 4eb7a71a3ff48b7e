#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/vector2.h"
#include "engine/input.h"

namespace engine {

class SceneRegistry;

// An input script for the headless runner: one command per line, '#' starts a comment.
//   wait N | wait Ts           run N frames, or frames until T more seconds of unscaled time
//   press X Y | move X Y | release X Y    the primary pointer, screen pixels (origin bottom-left)
//   key NAME down|up           a key: W, Up, Space, Escape, R, 7, ...
//   axis NAME VALUE            "Horizontal" or "Vertical", -1..1
//   button NAME down|up        "Jump"
//   call CLASS.OPERATION [INT] a control's operation, on the first active component of that class
//   dump                       a snapshot of the scene
// Every command but wait and dump takes effect at the start of the next frame.
// The longest single wait: ten million frames (46 hours at 60 frames a second), or a day of
// seconds. Longer ones are refused, so that no script runs for ever.
inline constexpr long kMostWaitFrames = 10'000'000;
inline constexpr double kMostWaitSeconds = 86'400.0;

struct ScriptCommand {
    enum class Kind { WaitFrames, WaitSeconds, Press, Move, Release, Key, Axis, Button, Call, Dump };
    Kind kind = Kind::Dump;
    int line = 0;
    int frames = 0;
    float seconds = 0.0f;
    Vector2 point;
    engine::Key key = engine::Key::A;
    bool down = false;
    std::string name;  // axis, button or operation
    float value = 0.0f;
    std::optional<int> argument;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::optional<ScriptError> error;
};

// Parses a whole script; stops at the first bad line. Operations are checked against the registry.
ParsedScript ParseScript(std::string_view text, const SceneRegistry& registry);

}  // namespace engine
