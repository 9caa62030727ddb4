#pragma once
// Outline: while enabled, a coloured rim of constant pixel width is drawn
// around the object's mesh (its MeshRenderer's mesh, back faces pushed out
// along the normals). Hard-edged meshes show small gaps at their corners.
#include "engine/render/color.h"
#include "engine/world/component.h"

namespace korvo {

class MeshRenderer;

class Outline : public Component {
 public:
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  float width = 4.0f;  // pixels

  /// The MeshRenderer beside it, or null.
  MeshRenderer* GetRenderer();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Ref<MeshRenderer> renderer_;
};

}  // namespace korvo
