/*
 * Keeps named parameters and, once a frame, moves each animated object between two local poses as
 * a bool asks. Setters add a parameter on first use, while getters add nothing and answer false or
 * 0 for an unknown name. A bool that changes midway turns the move round from where it stands,
 * because progress is kept with the animation.
 */
#include "engine/components/animator.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

// The reference holds only until another parameter is added, as the vector may then move its
// elements; the setters write through it at once.
Animator::Parameter& Animator::FindOrAdd(std::string_view name) {
    for (Parameter& p : parameters_) {
        if (p.name == name) return p;
    }
    parameters_.push_back({std::string(name)});
    return parameters_.back();
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
    for (const Parameter& p : parameters_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) { FindOrAdd(name).boolValue = value; }

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name);
    return p && p->boolValue;
}

void Animator::SetFloat(std::string_view name, float value) { FindOrAdd(name).floatValue = value; }

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(name);
    return p ? p->floatValue : 0.0f;
}

void Animator::OnFrame() {
    const float delta = time().deltaTime;
    for (PoseAnimation& animation : animations_) {
        GameObject* target = animation.target.Get();
        if (!target) continue;
        const float goal = GetBool(animation.parameter) ? 1.0f : 0.0f;
        // With a duration of 0.25 and a frame of 0.05 the step is 0.2, five frames for the whole
        // way. A duration of zero or less arrives in one frame.
        const float step = animation.duration > 0.0f ? delta / animation.duration : 1.0f;
        animation.progress = animation.progress < goal ? std::min(animation.progress + step, goal)
                                                       : std::max(animation.progress - step, goal);
        ApplyPose(*target, animation);
    }
}

void Animator::ApplyPose(GameObject& target, const PoseAnimation& animation) {
    const float t = animation.progress;
    const Pose& a = animation.whenClear;
    const Pose& b = animation.whenSet;
    target.SetLocalPosition(Vector3::Lerp(a.localPosition, b.localPosition, t));
    // The angles are blended as plain numbers, not by the shorter turn: from 350 to 10 degrees
    // passes through 180.
    target.SetLocalRotation(Quaternion::Euler(Vector3::Lerp(a.localEulerAngles, b.localEulerAngles, t)));
}

}  // namespace engine
