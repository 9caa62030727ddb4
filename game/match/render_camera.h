#pragma once
// RenderCamera: a camera rig that takes pictures of match objects for the
// goal row. A posed copy of the object is put on the rig's layer under
// objectParent, the camera draws it once into targetTexture, and the pixels
// are read back into a new texture that belongs to the caller.
//
//   std::shared_ptr<Texture2D> picture = co_await renderCamera->GetRender(matchObject);
//
// The camera is meant to draw only `layer` and to stay disabled (drawn on demand).
#include <memory>

#include "engine/routine/task.h"
#include "engine/world/component.h"
#include "engine/world/object.h"

namespace korvo {
class Camera;
class RenderTexture;
class Texture2D;
class Transform;
}  // namespace korvo

namespace korvo::game {

class MatchObject;

class RenderCamera : public Component {
 public:
  // Editor-set fields, in authoring order.
  /// Clears to a solid colour (set when the component is created).
  Ref<Camera> cam;
  /// Where the posed copy is placed.
  Ref<Transform> objectParent;
  /// The target of `cam`; given to it when it has none.
  std::shared_ptr<RenderTexture> targetTexture;

  /// The layer the copy is drawn on; `cam` is expected to draw it.
  int Layer() const { return layer; }

  /// A picture of the object, a new texture; null (logged) when the rig or the object is missing or the
  /// target cannot be drawn into. Ends the frame after the picture is taken.
  Task<std::shared_ptr<Texture2D>> GetRender(MatchObject* matchObject);
  /// A posed copy of the object under objectParent on `layer`, kinematic; null without an object.
  MatchObject* SetMatchObject(MatchObject* matchObject);
  /// Draws `cam` once and reads the whole target into a new texture; the previous active target comes back.
  std::shared_ptr<Texture2D> RTImage();

  void OnCreated() override;

 private:
  static Task<std::shared_ptr<Texture2D>> RenderFlow(Ref<RenderCamera> rig, Ref<MatchObject> matchObject);

  int layer = 7;
};

}  // namespace korvo::game
