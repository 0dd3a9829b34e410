/*
 * Stores each pose relative to the parent and derives the world matrix on demand. Local setters
 * write their value and call MarkDirty, which flags the subtree; localToWorld later rebuilds
 * flagged matrices, parents first, and caches them. World setters convert through the parent and
 * then use the local setters. SetParent keeps both sides of the link, parent_ and children_, in
 * step and has the scene refresh the active state.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace platform {

namespace {

// Brings an angle into [0, 360): 450 gives 90 and -90 gives 270.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;  // fmod of a value just below 0 can round up to 360
  return d;
}

}  // namespace

glm::quat Transform::EulerRotation(const glm::vec3& degrees) {
  const glm::quat qx = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
  return qy * qx * qz;  // applied to a vector: Z first, then X, then Y
}

glm::vec3 Transform::EulerAnglesOf(const glm::quat& rotation) {
  // R = Ry * Rx * Rz; with m(r, c) the row r, column c element:
  //   m(1,2) = -sin x,  m(0,2) = sin y cos x,  m(2,2) = cos y cos x,  m(1,0) = cos x sin z,  m(1,1) = cos x cos z
  const glm::mat3 r = glm::mat3_cast(glm::normalize(rotation));
  auto m = [&](int row, int col) { return r[col][row]; };  // glm is column-major
  // Rounding can push the sine just past 1, where asin would give NaN.
  const float sinX = std::clamp(-m(1, 2), -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y;
  float z;
  // Near 90 degrees cos x goes to zero and takes all four atan2 inputs below with it, so Y and Z
  // could no longer be told apart.
  if (std::abs(sinX) < 0.9999999f) {
    y = std::atan2(m(0, 2), m(2, 2));
    z = std::atan2(m(1, 0), m(1, 1));
  } else {
    // Looking straight up or down: Y and Z turn about the same axis; put it all in Y.
    y = std::atan2(-m(2, 0), m(0, 0));
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

void Transform::MarkDirty() {
  if (dirty_) return;  // everything below is dirty already, and counted since it was last read
  dirty_ = true;
  // Counts only the step from clean to dirty: two moves with no read of the matrix between them
  // raise it once.
  ++worldRevision_;
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& position) {
  localPosition_ = position;
  MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
  localRotation_ = glm::normalize(rotation);
  MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
  localScale_ = scale;
  MarkDirty();
}

const glm::mat4& Transform::localToWorld() const {
  if (dirty_) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    // Asking the parent first also cleans the chain above, which keeps the rule that nothing clean
    // sits below something dirty. With an unrotated parent at x = 10 and scale 2, a local x of 3
    // lands at 16.
    localToWorld_ = parent_ != nullptr ? parent_->localToWorld() * local : local;
    dirty_ = false;
  }
  return localToWorld_;
}

glm::quat Transform::rotation() const {
  // Built from the quaternions, not the matrix, so scale cannot distort it; the result is not
  // cached.
  return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

glm::vec3 Transform::lossyScale() const {
  const glm::mat4& m = localToWorld();
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

void Transform::SetPosition(const glm::vec3& positionWS) {
  // Undoes the parent's matrix: under an unrotated parent at x = 10 with scale 2, world 16 becomes
  // local 3. The matrix must be invertible, so no scale above may be zero.
  SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(positionWS) : positionWS);
}

void Transform::SetRotation(const glm::quat& rotationWS) {
  SetLocalRotation(parent_ != nullptr ? glm::inverse(parent_->rotation()) * rotationWS : rotationWS);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

// Leaves the cached matrix as it was; the caller must mark the pose dirty, as SetParent does.
void Transform::DetachFromParent() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  ++parent_->childrenRevision_;
  parent_ = nullptr;
}

void Transform::SetAsLastSibling() {
  if (parent_ == nullptr || parent_->children_.back() == this) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  siblings.push_back(this);
  ++parent_->childrenRevision_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  Scene& scene = object_->scene();
  // IsChildOf counts the transform itself, so making an object its own parent is refused too.
  if (parent != nullptr && parent->IsChildOf(*this)) {
    scene.engine().log().Error("scene", "'{}' cannot become a child of '{}': that would make a cycle", object_->name(),
                               parent->object().name());
    return;
  }
  if (parent != nullptr && &parent->object().scene() != &scene) {
    scene.engine().log().Error("scene", "'{}' cannot become a child of '{}', which lives in another scene",
                               object_->name(), parent->object().name());
    return;
  }
  // Read while the old parent is still linked, since the world pose depends on it.
  const glm::vec3 worldPosition = position();
  const glm::quat worldRotation = rotation();
  const glm::vec3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_ != nullptr) {
    parent_->children_.push_back(this);
    ++parent_->childrenRevision_;
  }
  dirty_ = false;  // force MarkDirty to walk the subtree
  MarkDirty();
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const glm::vec3 parentScale = parent_ != nullptr ? parent_->lossyScale() : glm::vec3(1.0f);
    // World scale 6 under parent scale 2 gives local 3; a parent axis of about zero leaves the
    // world value undivided.
    auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; };
    SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)});
  }
  // The new ancestors may differ in active state, so activeInHierarchy can change even though
  // activeSelf does not.
  scene.RefreshActive(*object_);
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* child : children_)
    if (child->object().name() == name) return child;
  return nullptr;
}

Transform* Transform::FindDeep(std::string_view name) const {
  for (Transform* child : children_) {
    if (child->object().name() == name) return child;
    // A child's whole subtree is searched before its next sibling, so a deep match under the first
    // child wins over the second child itself.
    if (Transform* found = child->FindDeep(name)) return found;
  }
  return nullptr;
}

}  // namespace platform
