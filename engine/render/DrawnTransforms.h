#pragma once
// Where each object is drawn this frame. A body's object sits between its last two physics
// steps, by how far the frame's time has gone into the next step, so motion looks smooth at any
// frame rate; objects below a body move with it; the rest are drawn at their own transform.
#include <glm/glm.hpp>
#include <unordered_map>

namespace engine {

class SceneObject;

class DrawnTransforms {
 public:
  void beginFrame() { corrections_.clear(); }  // bodies have moved: forget their poses
  glm::mat4 of(const SceneObject& object);

 private:
  std::unordered_map<const SceneObject*, glm::mat4> corrections_;  // per body: drawn · world⁻¹
};

}  // namespace engine
