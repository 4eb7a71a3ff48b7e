#pragma once

#include <cstdint>
#include <vector>

#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/time.h"

namespace engine {

class GameObject;

// Runs the timed routines of one scene. A routine belongs to an owner object and is stopped when the
// owner is destroyed or deactivated, or when the scene unloads.
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the routine at once until its first wait.
    void Start(GameObject& owner, Routine routine, const Time& time);

    void ResumeAfterPhysicsStep(const Time& time) {
        ++stepPhases_;
        Resume(WaitPhase::PhysicsStep, time);
    }
    void ResumeInFrame(const Time& time) { Resume(WaitPhase::Frame, time); }
    void ResumeAtEndOfFrame(const Time& time) { Resume(WaitPhase::EndOfFrame, time); }

    void StopOwnedBy(const GameObject& owner);
    void StopAll();
    std::size_t Count() const { return routines_.size(); }

private:
    enum class WaitPhase { PhysicsStep, Frame, EndOfFrame };

    struct Running {
        Routine::Handle handle;
        const GameObject* owner;
        RefBase ownerRef;
        WaitKind kind;
        double due;
        std::int64_t frame;  // the frame in which it last suspended
        std::int64_t step;   // step phases run when it last suspended
        bool stopped;
    };

    void Resume(WaitPhase phase, const Time& time);
    void Stop(Running& r);
    bool IsDue(const Running& r, WaitPhase phase, const Time& time) const;
    void Step(std::size_t index, const Time& time);
    void NoteWait(Running& r, const Time& time);
    void RemoveFinished();

    std::vector<Running> routines_;
    int resuming_ = 0;
    // A routine waiting for the physics step resumes in the first step phase after its wait began:
    // the same step's when it waits from step work or a contact, the next step's otherwise.
    std::int64_t stepPhases_ = 0;
};

}  // namespace engine
