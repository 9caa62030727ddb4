#pragma once
// Transform: position, rotation and scale relative to the parent, and the
// hierarchy itself. World values are derived and cached; setting any local
// value marks this transform and its descendants dirty.
//
// Units: positions in world units (metres), rotations as unit quaternions,
// Euler angles in degrees. Axes: +x right, +y up, +z forward (left-handed as
// seen by the camera, like the scene editor the content was made for).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/world/component.h"

namespace korvo {

class Transform : public Component {
 public:
  Transform() = default;
  /// Copies the local pose only; the copy has no parent and no children.
  Transform(const Transform& other);
  ~Transform() override;

  // Hierarchy.
  Transform* Parent() const { return parent_; }
  /// Reparents; with worldPositionStays the world pose is kept, else the local one.
  /// Refused (logged) when the parent is this transform or one of its descendants.
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  /// Room for this many children, so that parenting them later allocates nothing.
  void ReserveChildren(size_t count) { children_.reserve(count); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  Transform* Root();
  bool IsChildOf(const Transform* ancestor) const;
  /// Depth-first search of the descendants by name; null when none.
  Transform* Find(std::string_view name) const;

  // Local pose.
  const glm::vec3& LocalPosition() const { return localPosition_; }
  const glm::quat& LocalRotation() const { return localRotation_; }
  const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& position);
  void SetLocalRotation(const glm::quat& rotation);
  void SetLocalScale(const glm::vec3& scale);
  /// Degrees, applied z, then x, then y.
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // World pose.
  glm::vec3 Position() const;
  glm::quat Rotation() const;
  /// The world scale as far as a scale can express it (ignores skew).
  glm::vec3 LossyScale() const;
  void SetPosition(const glm::vec3& position);
  void SetRotation(const glm::quat& rotation);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }

  const glm::mat4& LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
  glm::vec3 TransformPoint(const glm::vec3& point) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
  glm::vec3 TransformDirection(const glm::vec3& direction) const { return Rotation() * direction; }
  glm::vec3 InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(Rotation()) * direction;
  }
  glm::vec3 TransformVector(const glm::vec3& vector) const;

  void Translate(const glm::vec3& offset) { SetPosition(Position() + offset); }
  void Rotate(const glm::vec3& eulerDegrees);
  void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

  /// Bumped whenever the world pose may have changed; lets caches notice cheaply.
  uint32_t Version() const { return version_; }

 protected:
  /// Called after the world pose of this transform changed (rect transforms relayout).
  virtual void OnTransformChanged() {}
  /// Called on a transform after its parent changed.
  virtual void OnParentChanged() {}

 private:
  friend class GameObject;
  friend class Object;
  void MarkDirty();
  void DetachFromParent();
  std::vector<Transform*>& SiblingList();

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable glm::mat4 world_{1.0f};
  mutable bool dirty_ = true;
  uint32_t version_ = 0;
};

/// Euler degrees (applied z, x, y) to a rotation and back.
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& rotation);

}  // namespace korvo
