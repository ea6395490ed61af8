#pragma once
// Copies made at run time, live at once: Awake and OnEnable run before the call returns, Start
// and Update in the next frame. Safe in the middle of a frame (from Update, a sequence, a call).
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Template.h"

namespace engine {

// A new object built from a template, at a world position and rotation, under `parent` or at
// the scene root. Paths in the template that name nothing inside it are read in the live scene.
// A bad field value is logged and keeps its default; a template that cannot be built at all
// (an unknown component type) is logged and gives an inactive object destroyed at frame end.
SceneObject& instantiate(const Template& t, vec3 position, quat rotation, SceneObject* parent = nullptr);

// A copy of a live object and its subtree, made through the field tables: references to objects
// inside the copied subtree point to their copies, references outside stay as they are.
SceneObject& clone(const SceneObject& original, vec3 position, quat rotation, SceneObject* parent = nullptr);

}  // namespace engine
