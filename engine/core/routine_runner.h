#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace engine {

class GameObject;

// A routine that runs, as the runner keeps it. Each owner object chains its own, so that stopping
// an object's routines never looks at the others.
struct RunningRoutine {
    Routine::Handle handle;
    GameObject* owner;  // while the routine is chained to it
    RefBase ownerRef;
    WaitKind kind = WaitKind::None;
    double due = 0.0;
    std::int64_t frame = 0;  // the frame in which it last suspended
    std::int64_t step = 0;   // step phases run when it last suspended
    bool stopped = false;
    RunningRoutine* nextOfOwner = nullptr;
};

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

    void StopOwnedBy(GameObject& owner);
    void StopAll();
    std::size_t Count() const { return routines_.size(); }

private:
    enum class WaitPhase { PhysicsStep, Frame, EndOfFrame };

    void Resume(WaitPhase phase, const Time& time);
    bool IsDue(const RunningRoutine& r, WaitPhase phase, const Time& time) const;
    void Step(RunningRoutine& r, const Time& time);
    void NoteWait(RunningRoutine& r, const Time& time);
    // Stops a routine and takes it off its owner's chain.
    void Stop(RunningRoutine& r);
    void RemoveFinished();

    std::vector<std::unique_ptr<RunningRoutine>> routines_;
    int resuming_ = 0;
    // A routine waiting for the physics step resumes in the first step phase after its wait began:
    // the same step's when it waits from step work or a contact, the next step's otherwise.
    std::int64_t stepPhases_ = 0;
};

}  // namespace engine
