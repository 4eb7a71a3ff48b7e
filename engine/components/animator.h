#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

// Named bool and float parameters that drive simple transform animations defined by the scene.
//
// A pose animation moves a target object towards one local pose while a bool parameter is set and
// back towards another while it is clear, taking `duration` scaled seconds for the whole way.
class Animator : public Component {
public:
    struct Pose {
        Vector3 localPosition;
        Vector3 localEulerAngles;
    };
    struct PoseAnimation {
        std::string parameter;
        Ref<GameObject> target;
        Pose whenClear;
        Pose whenSet;
        float duration = 0.25f;
        float progress = 0.0f;  // 0 at the clear pose, 1 at the set pose
    };

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    void AddPoseAnimation(PoseAnimation animation) { animations_.push_back(std::move(animation)); }

    void OnFrame() override;

private:
    struct Parameter {
        std::string name;
        bool boolValue = false;
        float floatValue = 0.0f;
    };
    Parameter& FindOrAdd(std::string_view name);
    const Parameter* Find(std::string_view name) const;
    static void ApplyPose(GameObject& target, const PoseAnimation& animation);

    std::vector<Parameter> parameters_;
    std::vector<PoseAnimation> animations_;
};

}  // namespace engine
