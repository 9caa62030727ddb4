/*
 * Copies poses out of a Transform into value structs that do not follow its later changes. Three
 * base readers choose between world and local position and rotation, and between local and lossy
 * scale; the other six call one of them and add directions read from the same Transform.
 */
#include "game/core/utils/transform_data.h"

#include "engine/world/transform.h"

namespace korvo::game {

// World position and rotation are paired with the local scale; the lossy variant is the one to use
// when the parents' scale matters.
TransformData TransformExtentions::GetTransformData(const Transform& t) {
  return {t.Position(), t.Rotation(), t.LocalScale()};
}
TransformData TransformExtentions::GetLocalTransformData(const Transform& t) {
  return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
}
TransformData TransformExtentions::GetTransformDataWithLossyScale(const Transform& t) {
  return {t.Position(), t.Rotation(), t.LossyScale()};
}
TransformDataWithDirection TransformExtentions::GetTransformDataWithDirection(const Transform& t) {
  return {GetTransformData(t), t.Forward()};
}
// Only the pose is local: the ray starts at the local position but points along the same Forward()
// as in the world variant.
TransformDataWithDirection TransformExtentions::GetLocalTransformDataWithDirection(const Transform& t) {
  return {GetLocalTransformData(t), t.Forward()};
}
TransformDataWithDirection TransformExtentions::GetTransformDataWithDirectionAndLossyScale(
    const Transform& t) {
  return {GetTransformDataWithLossyScale(t), t.Forward()};
}
TransformDataWithDirections TransformExtentions::GetTransformDataWithDirections(const Transform& t) {
  return {GetTransformData(t), t.Up(), t.Right(), t.Forward()};
}
TransformDataWithDirections TransformExtentions::GetLocalTransformDataWithDirections(const Transform& t) {
  return {GetLocalTransformData(t), t.Up(), t.Right(), t.Forward()};
}
TransformDataWithDirections TransformExtentions::GetTransformDataWithDirectionsAndLossyScale(
    const Transform& t) {
  return {GetTransformDataWithLossyScale(t), t.Up(), t.Right(), t.Forward()};
}

}  // namespace korvo::game
