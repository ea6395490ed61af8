#pragma once
// Our vectors and Bullet's: the same axes (+X right, +Y up, +Z forward), so no flip anywhere.
#include <LinearMath/btTransform.h>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {

inline btVector3 toBt(vec3 v) { return {v.x, v.y, v.z}; }
inline vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(quat q) { return {q.x, q.y, q.z, q.w}; }
inline quat toGlm(const btQuaternion& q) { return quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform poseOf(const SceneObject& o) { return btTransform(toBt(o.rotation()), toBt(o.position())); }
inline btTransform translation(vec3 v) { return btTransform(btQuaternion::getIdentity(), toBt(v)); }
inline vec3 absScale(vec3 s) { return glm::abs(s); }

}  // namespace engine
