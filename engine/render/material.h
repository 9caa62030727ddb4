#pragma once
// Material: how a mesh is shaded. Shared between renderers (std::shared_ptr):
// renderers with the same mesh and the same material are drawn in one call.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace korvo {

enum class ShaderKind {
  Lit,    // the directional light, ambient and fog
  Unlit,  // colour x texture + emission, no lighting
};

struct Material {
  std::string name = "Material";
  ShaderKind shader = ShaderKind::Lit;
  Color color{1.0f};                     // base colour, multiplied with the texture
  glm::vec3 emission{0.0f};              // added after lighting
  std::shared_ptr<Texture> mainTexture;  // null: white
  bool transparent = false;              // blended after opaque objects (also when color.a < 1)

  bool IsTransparent() const { return transparent || color.a < 0.999f; }

  static std::shared_ptr<Material> Create(Color color, ShaderKind shader = ShaderKind::Lit,
                                          glm::vec3 emission = glm::vec3(0.0f)) {
    auto material = std::make_shared<Material>();
    material->color = color;
    material->shader = shader;
    material->emission = emission;
    return material;
  }
};

}  // namespace korvo
