/*
 * Keeps started coroutines and resumes each when the wait it last asked for is over. Start() and
 * Resume() both go through Step(), which runs the routine to its next suspension and has
 * NoteWait() record the new wait; IsDue() later compares that record with the clock and the
 * counters. Stopping only marks a routine and unchains it from its owner, and RemoveFinished()
 * frees the marked ones once no routine is on the call stack. The vector can therefore grow during
 * a pass but not shrink.
 */
#include "engine/core/routine_runner.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

RoutineRunner::~RoutineRunner() { StopAll(); }

// A routine that finishes at once is freed by the next pass's clean-up, so that starting one never
// looks at the others.
void RoutineRunner::Start(GameObject& owner, Routine routine, const Time& time) {
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    auto running = std::make_unique<RunningRoutine>();
    running->handle = handle;
    running->owner = &owner;
    running->ownerRef = RefBase(&owner);
    running->nextOfOwner = owner.routines_;
    owner.routines_ = running.get();
    RunningRoutine& started = *running;
    routines_.push_back(std::move(running));
    Step(started, time);
}

void RoutineRunner::Resume(WaitPhase phase, const Time& time) {
    // Routines started meanwhile wait for the next pass.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Each record is its own heap object, so r stays valid when a resumed routine starts
        // others and the vector grows.
        RunningRoutine& r = *routines_[i];
        if (!r.stopped && IsDue(r, phase, time)) Step(r, time);
    }
    RemoveFinished();
}

bool RoutineRunner::IsDue(const RunningRoutine& r, WaitPhase phase, const Time& time) const {
    switch (r.kind) {
        case WaitKind::PhysicsStep:
            // ResumeAfterPhysicsStep() raises the count before the pass: a wait noted at count 7
            // is due in phase 8, and a routine that waits again in phase 8 notes 8 and is left
            // until 9.
            return phase == WaitPhase::PhysicsStep && stepPhases_ > r.step;
        case WaitKind::NextFrame:
            return phase == WaitPhase::Frame && time.frameCount > r.frame;
        case WaitKind::Seconds:
            // The frame test makes even a wait of zero seconds last until a later frame.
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

void RoutineRunner::Step(RunningRoutine& r, const Time& time) {
    const GameObject* owner = static_cast<const GameObject*>(r.ownerRef.GetObject());
    // An inactive owner ends its routine here rather than pausing it; one started on an inactive
    // object never runs a line.
    if (!owner || !owner->ActiveInHierarchy()) {
        Stop(r);
        return;
    }
    ++resuming_;
    r.handle.resume();
    --resuming_;
    if (r.stopped) return;  // its owner went away while it ran
    if (r.handle.done()) {
        Stop(r);
        return;
    }
    NoteWait(r, time);
}

void RoutineRunner::NoteWait(RunningRoutine& r, const Time& time) {
    const WaitRequest wait = r.handle.promise().wait;
    r.kind = wait.kind;
    r.frame = time.frameCount;
    r.step = stepPhases_;
    if (wait.kind == WaitKind::Seconds) r.due = time.time + wait.seconds;
    if (wait.kind == WaitKind::RealSeconds) r.due = time.unscaledTime + wait.seconds;
}

void RoutineRunner::Stop(RunningRoutine& r) {
    if (r.stopped) return;
    r.stopped = true;
    if (!r.owner) return;
    // Walks the links themselves, not the records, so taking out the first of the chain needs no
    // special case.
    for (RunningRoutine** link = &r.owner->routines_; *link; link = &(*link)->nextOfOwner) {
        if (*link == &r) {
            *link = r.nextOfOwner;
            break;
        }
    }
    r.owner = nullptr;
    r.nextOfOwner = nullptr;
}

void RoutineRunner::StopOwnedBy(GameObject& owner) {
    for (RunningRoutine* r = owner.routines_; r;) {
        RunningRoutine* next = r->nextOfOwner;
        r->stopped = true;
        r->owner = nullptr;
        r->nextOfOwner = nullptr;
        r = next;
    }
    owner.routines_ = nullptr;
}

void RoutineRunner::StopAll() {
    for (const auto& r : routines_) {
        if (auto* owner = static_cast<GameObject*>(r->ownerRef.GetObject())) owner->routines_ = nullptr;
        r->stopped = true;
        r->owner = nullptr;
        r->nextOfOwner = nullptr;
    }
    RemoveFinished();
}

void RoutineRunner::RemoveFinished() {
    // A routine that is running right now (one resumed further up the call stack) cannot be freed
    // until it suspends; it is freed by the pass that resumed it.
    if (resuming_ > 0) return;
    std::erase_if(routines_, [](const std::unique_ptr<RunningRoutine>& r) {
        if (!r->stopped) return false;
        r->handle.destroy();
        return true;
    });
}

}  // namespace engine
