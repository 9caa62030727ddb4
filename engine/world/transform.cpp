/*
 * Stores a local pose per node and derives world values through the parent links. Only the world
 * matrix is cached: setters change the local pose and call MarkDirty, which walks down the
 * descendants, and LocalToWorldMatrix rebuilds on the next read. World rotation and scale are
 * multiplied up the chain on each call. Sibling order lives in the parent's child list, or in the
 * scene's root list when there is no parent, and SiblingList picks between them.
 */
#include "engine/world/transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/world/game_object.h"
#include "engine/world/scene.h"

namespace korvo {

glm::quat EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat x = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat y = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat z = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor acts first. QuatToEuler relies on this exact order, so the two must
  // change together.
  return y * x * z;
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));  // m[column][row]
  // For a y * x * z product this element is -sin(x). The clamp stops rounding from pushing it past
  // 1, where asin gives NaN.
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  // Past about 89.2 degrees of x, cos(x) nears 0 and y and z can't be told apart. At x = 90, y =
  // 30 and z = 10 come back as y = 20 and z = 0.
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);  // gimbal lock: fold z into y
  }
  glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    // Wraps negatives, so -90 becomes 270. As asin limits x to -90..90 before this, angles read
    // back may differ from those set yet describe the same rotation.
    degrees[i] = std::fmod(degrees[i], 360.0f);
    if (degrees[i] < 0.0f) degrees[i] += 360.0f;
  }
  return degrees;
}

// The matrix cache is not copied; dirty_ starts true, so the copy computes its own.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() = default;

// The answer changes with parent_, so code that reparents must leave the old list before changing
// it and join the new one afterwards.
std::vector<Transform*>& Transform::SiblingList() {
  if (parent_) return parent_->children_;
  return GetGameObject()->GetScene()->roots_;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) {
    Log::AssertFailure("Transform '{}': child index {} out of range (child count {})", Name(), index,
                       ChildCount());
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  auto& list = const_cast<Transform*>(this)->SiblingList();
  auto it = std::find(list.begin(), list.end(), this);
  // A transform missing from its list reports 0, the same as the first sibling.
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = SiblingList();
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // The index counts positions after the removal: moving A to 1 in A, B, C gives B, A, C. Values
  // out of range go to the nearest end.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
  MarkDirty();  // layout of siblings may depend on order
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size())); }

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as its own child here, and SetParent relies on that to refuse parenting to
// itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* child : children_) {
    if (child->GetGameObject()->Name() == name) return child;
    // The whole subtree of one child is searched before the next sibling, so a deep match can win
    // over a later direct child.
    if (Transform* found = child->Find(name)) return found;
  }
  return nullptr;
}

void Transform::DetachFromParent() {
  // Searched from the back: tearing a scene down last-first stays linear.
  auto& list = SiblingList();
  auto it = std::find(list.rbegin(), list.rend(), this);
  // The base of a reverse iterator lies one element after its target, so stepping on by one first
  // gives the forward iterator of the match.
  if (it != list.rend()) list.erase(std::next(it).base());
  parent_ = nullptr;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return true;
  if (parent && parent->IsChildOf(this)) {
    Log::AssertFailure("SetParent refused: '{}' cannot become a child of its own descendant '{}'",
                       GetGameObject()->Name(), parent->GetGameObject()->Name());
    return false;
  }
  // The world pose must be read before detaching, as it depends on the old parent.
  const glm::vec3 position = Position();
  const glm::quat rotation = Rotation();
  const glm::vec3 scale = LossyScale();

  GameObject* object = GetGameObject();
  DetachFromParent();
  Scene* targetScene = parent ? parent->GetGameObject()->GetScene() : object->GetScene();
  if (targetScene != object->GetScene()) object->MoveToScene(*targetScene);
  parent_ = parent;
  SiblingList().push_back(this);

  if (worldPositionStays) {
    const glm::quat parentRotation = parent ? parent->Rotation() : glm::quat(1, 0, 0, 0);
    const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    localRotation_ = glm::normalize(glm::inverse(parentRotation) * rotation);
    localPosition_ = parent ? parent->InverseTransformPoint(position) : position;
    // Divides by the size of the parent scale and puts its sign back: world 4 under parent -2
    // gives -2. A parent axis of 0 gives 0 instead of a division by zero.
    localScale_ = scale / glm::max(glm::abs(parentScale), glm::vec3(1e-12f)) * glm::sign(parentScale);
  }
  MarkDirty();
  OnParentChanged();
  object->RefreshActiveInHierarchy();
  return true;
}

void Transform::SetLocalPosition(const glm::vec3& position) {
  localPosition_ = position;
  MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
  // Normalised on each set so that repeated Rotate calls don't drift away from unit length.
  localRotation_ = glm::normalize(rotation);
  MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
  localScale_ = scale;
  MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

const glm::mat4& Transform::LocalToWorldMatrix() const {
  if (dirty_) {
    // Points are scaled first, then rotated, then moved. The recursion below also refreshes any
    // dirty ancestors.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    world_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorldMatrix()[3]); }

glm::quat Transform::Rotation() const {
  // Built from the quaternions and not from the matrix, so scale and skew can't disturb it.
  glm::quat rotation = localRotation_;
  for (const Transform* t = parent_; t; t = t->parent_) rotation = t->localRotation_ * rotation;
  return rotation;
}

glm::vec3 Transform::LossyScale() const {
  glm::vec3 scale = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) scale *= t->localScale_;
  return scale;
}

void Transform::SetPosition(const glm::vec3& position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const glm::quat& rotation) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1.0f));
}

// Needs an invertible matrix, so no axis in the chain may have a scale of 0.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
  return glm::vec3(glm::inverse(LocalToWorldMatrix()) * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::TransformVector(const glm::vec3& vector) const {
  // A w of 0 drops the translation but keeps scale, unlike TransformDirection, which only rotates.
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(vector, 0.0f));
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
  // Multiplying on the right turns about the transform's own axes.
  SetLocalRotation(localRotation_ * EulerToQuat(eulerDegrees));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  const glm::vec3 forward = target - Position();
  // This is a squared length, so targets within 1e-6 units give no usable direction and the
  // rotation is kept.
  if (glm::dot(forward, forward) < 1e-12f) return;
  // quatLookAtLH points +z at the target, matching Forward().
  SetRotation(glm::quatLookAtLH(glm::normalize(forward), up));
}

void Transform::MarkDirty() {
  ++version_;
  if (!dirty_) {
    dirty_ = true;
  }
  OnTransformChanged();
  // The walk goes on through nodes that are already dirty, because version_ and OnTransformChanged
  // must report each change even if the matrix was not read in between.
  for (Transform* child : children_) child->MarkDirty();
}

}  // namespace korvo
