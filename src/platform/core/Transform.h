#pragma once
// Transform: position, rotation and scale of a scene object, local to its parent, with the world
// values derived through the parent chain (cached, recomputed when a transform above changes).
//
// The world is left-handed like the authored scenes: x right, y up, z forward. Euler angles are in
// degrees and apply rotation about Z first, then X, then Y (q = qY * qX * qZ). Depends on glm.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& object) : object_(&object) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  // Euler angles (degrees, Z then X then Y) to a rotation and back. EulerAnglesOf gives each angle in
  // [0, 360).
  static glm::quat EulerRotation(const glm::vec3& degrees);
  static glm::vec3 EulerAnglesOf(const glm::quat& rotation);
  // The rotation Euler (xDegrees, 0, headingDegrees): with xDegrees = -90 a model authored in its
  // local XY plane (local Z up) lies flat on the ground, turned by the heading about the vertical.
  static glm::quat FlatOnGround(float headingDegrees, float xDegrees = -90.0f) {
    return EulerRotation({xDegrees, 0.0f, headingDegrees});
  }

  SceneObject& object() const { return *object_; }

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  glm::vec3 localEulerAngles() const { return EulerAnglesOf(localRotation_); }
  void SetLocalPosition(const glm::vec3& position);
  void SetLocalRotation(const glm::quat& rotation);
  void SetLocalScale(const glm::vec3& scale);
  void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerRotation(degrees)); }

  glm::vec3 position() const { return glm::vec3(localToWorld()[3]); }
  glm::quat rotation() const;
  // Changes whenever the world pose may have changed, so a reader that kept the value it last saw
  // can skip an unmoved object without computing its pose.
  std::uint64_t worldRevision() const { return worldRevision_; }
  glm::vec3 eulerAngles() const { return EulerAnglesOf(rotation()); }
  // World scale, ignoring any shear a rotated parent with non-uniform scale introduces.
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& positionWS);
  void SetRotation(const glm::quat& rotationWS);
  void SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerRotation(degrees)); }
  void SetPositionAndRotation(const glm::vec3& positionWS, const glm::quat& rotationWS) {
    SetPosition(positionWS);
    SetRotation(rotationWS);
  }

  // Unit axes of the object in world space.
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  const glm::mat4& localToWorld() const;
  glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
  glm::vec3 TransformPoint(const glm::vec3& pointLS) const { return glm::vec3(localToWorld() * glm::vec4(pointLS, 1)); }
  glm::vec3 InverseTransformPoint(const glm::vec3& pointWS) const {
    return glm::vec3(worldToLocal() * glm::vec4(pointWS, 1));
  }
  glm::vec3 TransformDirection(const glm::vec3& directionLS) const { return rotation() * directionLS; }
  glm::vec3 InverseTransformDirection(const glm::vec3& directionWS) const {
    return glm::inverse(rotation()) * directionWS;
  }

  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  // Changes whenever a child is added or taken away, or a child is switched on or off (SetActive),
  // so a reader that kept the value it last saw (a layout group) knows its children are as they were.
  std::uint64_t childrenRevision() const { return childrenRevision_; }
  Transform& root();
  // Re-parents within the same scene (null makes it a root). With worldPositionStays the world pose is
  // kept; otherwise the local values are kept. A parent that would make a cycle, or that lives in another
  // scene, is refused with a log line.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  bool IsChildOf(const Transform& ancestor) const;
  // Moves this object to the end of its parent's children, where it is drawn above its siblings.
  void SetAsLastSibling();
  // The first child with this name, direct children only / the whole subtree depth-first. Inactive
  // children are found too.
  Transform* Find(std::string_view name) const;
  Transform* FindDeep(std::string_view name) const;

 private:
  friend class Scene;
  friend class SceneObject;
  void MarkDirty();
  void DetachFromParent();

  SceneObject* object_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_ = glm::identity<glm::quat>();
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 localToWorld_{1.0f};
  // Invariant: when a transform is dirty, so is every transform below it.
  mutable bool dirty_ = true;
  // Counts the world pose's changes (this object's or an ancestor's).
  std::uint64_t worldRevision_ = 0;
  std::uint64_t childrenRevision_ = 0;
};

}  // namespace platform
