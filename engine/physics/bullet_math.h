#pragma once

// Conversions between the engine's types and Bullet's; for the physics layer's own sources.

#include <btBulletDynamicsCommon.h>

#include "common/quaternion.h"
#include "common/vector3.h"

namespace engine {

inline btVector3 ToBt(common::Vector3 v) { return {v.x, v.y, v.z}; }
inline common::Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(common::Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline common::Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(common::Quaternion rotation, common::Vector3 position) {
    return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace engine

namespace engine {

// Which kinds of collision objects meet. Static and kinematic ones meet only dynamic bodies and
// triggers; a trigger without a body meets only bodies and triggers on bodies.
enum CollisionGroup3D : int {
    kGroupDynamic = 1,
    kGroupStatic = 2,
    kGroupKinematic = 4,
    kGroupStaticTrigger = 8,
    kGroupBodyTrigger = 16,
};
inline constexpr int kMaskDynamic = -1;
inline constexpr int kMaskStatic = kGroupDynamic | kGroupBodyTrigger;
inline constexpr int kMaskKinematic = kGroupDynamic | kGroupStaticTrigger | kGroupBodyTrigger;
inline constexpr int kMaskStaticTrigger = kGroupDynamic | kGroupKinematic | kGroupBodyTrigger;
inline constexpr int kMaskBodyTrigger =
    kGroupDynamic | kGroupStatic | kGroupKinematic | kGroupStaticTrigger | kGroupBodyTrigger;

}  // namespace engine
