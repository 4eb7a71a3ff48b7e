#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// What a timed routine waits for.
enum class WaitKind {
    None,         // running or finished
    Seconds,      // scaled seconds: never ends while the time scale is 0
    RealSeconds,  // unscaled seconds
    NextFrame,    // the routine phase of the next frame
    PhysicsStep,  // the end of the next physics step
    EndOfFrame,   // after drawing, in this frame
};

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    float seconds = 0.0f;
};

// A timed routine: a coroutine that a component starts and the engine resumes between frames.
// Each start makes a routine object of its own with its own locals.
//
//   engine::Routine WaitStrike() {
//       co_await engine::WaitSeconds(0.5f);
//       canStrike = true;
//   }
class Routine {
public:
    struct promise_type {
        WaitRequest wait;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept { wait = {}; }
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct Wait {
    WaitRequest request;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept { handle.promise().wait = request; }
    void await_resume() const noexcept {}
};

inline Wait WaitSeconds(float seconds) { return {{WaitKind::Seconds, seconds}}; }
inline Wait WaitRealSeconds(float seconds) { return {{WaitKind::RealSeconds, seconds}}; }
inline Wait NextFrame() { return {{WaitKind::NextFrame, 0.0f}}; }
inline Wait NextPhysicsStep() { return {{WaitKind::PhysicsStep, 0.0f}}; }
inline Wait EndOfFrame() { return {{WaitKind::EndOfFrame, 0.0f}}; }

}  // namespace engine
