/*
 * Passes a component's requests on to its scene and engine, both reached through its owner. The
 * accessors, routines and schedules therefore need an owner, and do not work in a component's
 * constructor.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }
Time& Component::time() const { return engine().time(); }
const Input& Component::input() const { return engine().input(); }
Random& Component::random() const { return engine().random(); }
Prefs& Component::prefs() const { return engine().prefs(); }
const Log& Component::log() const { return engine().log(); }

void Component::SetEnabled(bool enabled) {
    // The scene hears only of real changes, not of a repeated value.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an owner, or on a template, only the flag is kept and no scene is told.
    if (owner_ && !owner_->IsTemplate()) owner_->scene().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

void Component::StartRoutine(Routine routine) {
    scene().routines().Start(*owner_, std::move(routine), time());
}

// Routines belong to the object, so this also stops those that its other components started.
void Component::StopAllRoutines() { scene().routines().StopOwnedBy(*owner_); }

void Component::Invoke(std::string_view name, std::function<void()> operation, float delay) {
    // The due time is absolute: at time 10 a delay of 2 gives 12. The negative period stands for a
    // single run, where InvokeRepeating gives a real one.
    scene().schedules().Add(*this, name, std::move(operation), time().time + delay, -1.0);
}

void Component::InvokeRepeating(std::string_view name, std::function<void()> operation, float delay,
                                float period) {
    scene().schedules().Add(*this, name, std::move(operation), time().time + delay, period);
}

void Component::CancelInvoke(std::string_view name) { scene().schedules().Cancel(*this, name); }

// Unlike routines, schedules are held per component, so those of its neighbours on the object
// stay.
void Component::CancelInvoke() { scene().schedules().CancelAll(*this); }

bool Component::IsInvoking(std::string_view name) const {
    return owner_->scene().schedules().Has(*this, name);
}

}  // namespace engine
