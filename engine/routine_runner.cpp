#include "engine/routine_runner.h"

#include <algorithm>

#include "engine/game_object.h"

namespace engine {

RoutineRunner::~RoutineRunner() { StopAll(); }

// A routine that finishes at once is freed by the next pass's clean-up, so that starting one never
// looks at the others.
void RoutineRunner::Start(GameObject& owner, Routine routine, const Time& time) {
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    routines_.push_back({handle, &owner, RefBase(&owner), WaitKind::None, 0.0, 0, 0, false});
    owner.routines_ += 1;
    Step(routines_.size() - 1, time);
}

void RoutineRunner::Stop(Running& r) {
    if (r.stopped) return;
    r.stopped = true;
    if (auto* owner = static_cast<GameObject*>(r.ownerRef.GetObject())) owner->routines_ -= 1;
}

void RoutineRunner::Resume(WaitPhase phase, const Time& time) {
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!routines_[i].stopped && IsDue(routines_[i], phase, time)) Step(i, time);
    }
    RemoveFinished();
}

bool RoutineRunner::IsDue(const Running& r, WaitPhase phase, const Time& time) const {
    switch (r.kind) {
        case WaitKind::PhysicsStep:
            return phase == WaitPhase::PhysicsStep && stepPhases_ > r.step;
        case WaitKind::NextFrame:
            return phase == WaitPhase::Frame && time.frameCount > r.frame;
        case WaitKind::Seconds:
            return phase == WaitPhase::Frame && time.frameCount > r.frame && time.time >= r.due;
        case WaitKind::RealSeconds:
            return phase == WaitPhase::Frame && time.frameCount > r.frame && time.unscaledTime >= r.due;
        case WaitKind::EndOfFrame:
            return phase == WaitPhase::EndOfFrame;
        case WaitKind::None:
            return false;
    }
    return false;
}

void RoutineRunner::Step(std::size_t index, const Time& time) {
    Routine::Handle handle = routines_[index].handle;
    const GameObject* owner = static_cast<const GameObject*>(routines_[index].ownerRef.GetObject());
    if (!owner || !owner->ActiveInHierarchy()) {
        Stop(routines_[index]);
        return;
    }
    ++resuming_;
    handle.resume();
    --resuming_;
    // The routine may have started others, which can move the entries: index again.
    Running& r = routines_[index];
    if (handle.done()) {
        Stop(r);
        return;
    }
    NoteWait(r, time);
}

void RoutineRunner::NoteWait(Running& r, const Time& time) {
    const WaitRequest wait = r.handle.promise().wait;
    r.kind = wait.kind;
    r.frame = time.frameCount;
    r.step = stepPhases_;
    if (wait.kind == WaitKind::Seconds) r.due = time.time + wait.seconds;
    if (wait.kind == WaitKind::RealSeconds) r.due = time.unscaledTime + wait.seconds;
}

// Most objects own no routine: they cost nothing here.
void RoutineRunner::StopOwnedBy(const GameObject& owner) {
    if (owner.routines_ == 0) return;
    for (Running& r : routines_) {
        if (r.owner == &owner && !r.stopped) Stop(r);
    }
    if (resuming_ == 0) RemoveFinished();
}

void RoutineRunner::StopAll() {
    for (Running& r : routines_) Stop(r);
    if (resuming_ == 0) RemoveFinished();
}

void RoutineRunner::RemoveFinished() {
    // A routine that is running right now (one resumed further up the call stack) cannot be freed
    // until it suspends; it is freed by the pass that resumed it.
    if (resuming_ > 0) return;
    std::erase_if(routines_, [](Running& r) {
        if (!r.stopped) return false;
        r.handle.destroy();
        return true;
    });
}

}  // namespace engine
