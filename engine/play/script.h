#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/vector2.h"
#include "engine/core/input.h"

namespace engine {

class SceneRegistry;

// An input script for the headless runner: one command per line, '#' starts a comment.
//   wait N | wait Ts           run N frames, or frames until T more seconds of unscaled time
//   press X Y | move X Y | release X Y    the primary pointer, screen pixels (origin bottom-left)
//   touch ID X Y PHASE ...     the touches of the next frame, one line each: a finger, where it is
//                              and began|moved|stationary|ended; "touch none" for no touch at all
//   key NAME down|up           a key: W, Up, Space, Escape, R, 7, ...
//   axis NAME VALUE|none       "Horizontal" or "Vertical", -1..1, or back to the keys
//   button NAME down|up        "Jump"
//   focus off|on               the window loses focus (or is minimised, the page hidden), or regains it
//   call CLASS.OPERATION [INT] a control's operation, on the first active component of that class
//   frametime SECONDS          the frame time of the frames that follow (0.0001 to 1)
//   screen W H                 the screen's size in pixels from the next frame on
//   dump                       a snapshot of the scene
// Every command but wait and dump takes effect at the start of the next frame. Before the first
// wait, a script may also set up the run, as the options do (a recorded session does):
//   scene NAME | seed N | mobile on|off | pref KEY VALUE (the prefs store's entries at the start,
//   the key written as the prefs file writes it)
// The longest single wait: ten million frames (46 hours at 60 frames a second), or a day of
// seconds. Longer ones are refused, so that no script runs for ever.
inline constexpr long kMostWaitFrames = 10'000'000;
inline constexpr double kMostWaitSeconds = 86'400.0;
inline constexpr float kShortestFrameTime = 0.0001f;

struct ScriptCommand {
    enum class Kind {
        WaitFrames,
        WaitSeconds,
        Press,
        Move,
        Release,
        Touch,
        NoTouch,
        Key,
        Axis,
        Button,
        Focus,
        Call,
        FrameTime,
        Screen,
        Dump,
        Scene,
        Seed,
        Mobile,
        Pref
    };
    Kind kind = Kind::Dump;
    int line = 0;
    int frames = 0;
    float seconds = 0.0f;
    Vector2 point;
    engine::Key key = engine::Key::A;
    bool down = false;
    std::string name;            // axis, button, operation or scene
    std::optional<float> value;  // an axis's (none: back to the keys)
    std::optional<int> argument;
    engine::Touch touch;
    int width = 0;  // screen
    int height = 0;
    unsigned seed = 0;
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
