#pragma once
// How a surface looks: a colour that tints a main texture. Shared by every renderer that names
// it; a renderer whose look game code changes gets its own copy (MeshRenderer::material()).
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Material : public Asset {
 public:
  vec4 color{1.f};
  std::shared_ptr<Sprite> mainTexture;  // none: the colour alone
  vec2 textureScale{1.f};               // repeats of the texture across the mesh's uvs
  // Glowing light added over what lies behind, unlit and seen from both sides (checkpoints).
  bool additive = false;

  static std::shared_ptr<Material> make(vec4 color, std::shared_ptr<Sprite> texture = nullptr);
  // {"color": [r, g, b, a], "mainTexture": "sprites/x.png", "textureScale": [u, v],
  //  "blend": "additive"}; throws
  // std::runtime_error naming the file and the JSON path on a bad file.
  static std::shared_ptr<Material> load(const std::filesystem::path& file, const std::string& name);
};

}  // namespace engine
