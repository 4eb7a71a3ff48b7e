#pragma once

#include <optional>

#include "common/vector2.h"
#include "engine/core/input.h"

namespace engine {
class Scene;
}

namespace archer::bot {

using common::Vector2;

// The bot's hands: they turn what it means to do this frame (run a way, jump, press, drag, let go)
// into a player's input. At a keyboard the archer runs on D and A and jumps on W while the mouse
// aims; on a phone one finger holds the on-screen buttons or drags the bow, so it lets go of one to
// reach for the other, one touch a frame.
class Hands {
public:
    void Run(float direction) { direction_ = direction; }
    void Jump() { jump_ = true; }
    // Pointer work for the bow, on the play area. A press is given only while the pointer is free
    // (on a phone no finger holds a button, at a keyboard no bow is drawn): ask first.
    bool PointerFree() const { return held_ == Held::None; }
    void Press(Vector2 at) { pointer_ = {Pointer::Kind::Down, at}; }
    void Drag(Vector2 to) { pointer_ = {Pointer::Kind::Move, to}; }
    void Release(Vector2 at) { pointer_ = {Pointer::Kind::Up, at}; }

    // Queues this frame's input. A jump asked for waits until a key or the button can give it; the
    // running direction holds until changed.
    void Give(const engine::Scene& scene, engine::Input& input);

private:
    enum class Held { None, Left, Right, Jump, Bow };
    struct Pointer {
        enum class Kind { Down, Move, Up };
        Kind kind = Kind::Down;
        Vector2 at;
    };

    void GiveKeys(engine::Input& input);
    void GiveButtons(const engine::Scene& scene, engine::Input& input);
    void GivePointer(engine::Input& input);
    void LetGo(engine::Input& input);
    Held WantedButton() const;
    static const char* ButtonPath(Held button);

    float direction_ = 0.0f;
    bool jump_ = false;
    std::optional<Pointer> pointer_;
    // What the held keys say now; nothing at first, when keys may still be held from the last level.
    std::optional<float> keysDirection_;
    bool jumpKeyDown_ = false;
    Held held_ = Held::None;
    bool letGo_ = false;  // of whatever the last level left held
    Vector2 heldAt_;
};

}  // namespace archer::bot
