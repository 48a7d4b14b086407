/*
 * Keeps each object's pose relative to its parent and derives world poses from it on demand.
 * Setters change the local values and mark the subtree dirty; WorldMatrix rebuilds a cached matrix
 * the next time it is asked for. World setters convert their value into the parent's space and go
 * through the local setters, so the marking happens in one place. SetParent relinks the tree, the
 * scene's root list and the scene pointers together, and these must agree because the sibling
 * functions search them.
 */
#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "platform/base/error.h"
#include "platform/scene/scene_internal.h"

namespace wf {

void Transform::CheckAlive() const {
  if (!IsAlive())
    throw MissingReferenceError("the object " + (owner_ ? owner_->name() : std::string("?")) +
                                " has been destroyed but its pose is still asked for");
}

// Keeps the rule that everything below a dirty transform is dirty too. WorldMatrix relies on it,
// since it looks only at its own flag before returning the cached matrix.
void Transform::MarkTreeDirty() {
  dirty_ = true;
  for (Transform* child : children_) child->MarkDirty();
}

const glm::mat4& Transform::WorldMatrix() const {
  if (dirty_) {
    // Read from right to left: a point is scaled, then rotated, then moved. The parent's matrix is
    // brought up to date first by the recursion, so a clean transform has clean ancestors.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    world_ = parent_ ? parent_->WorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

void Transform::set_localRotation(Quaternion q) {
  // Normalizing here keeps rounding errors from building up over many small turns, as the other
  // rotation setters end in this one.
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
Vector3 Transform::localEulerAngles() const { return EulerAngles(localRotation_); }
void Transform::set_localEulerAngles(Vector3 degrees) { set_localRotation(Euler(degrees)); }
void Transform::set_localScale(Vector3 v) {
  localScale_ = v;
  MarkDirty();
}

Vector3 Transform::position() const {
  CheckAlive();
  return Vector3(WorldMatrix()[3]);
}

void Transform::set_position(Vector3 v) {
  CheckAlive();
  // Undoes the parent's matrix to find the local value. Under an unrotated parent at (10, 0, 0)
  // with scale 2, world (12, 0, 0) becomes local (1, 0, 0).
  set_localPosition(parent_ ? Vector3(glm::inverse(parent_->WorldMatrix()) * glm::vec4(v, 1.0f)) : v);
}

Quaternion Transform::rotation() const {
  CheckAlive();
  // Built from the rotations alone instead of the matrix, so scale along the chain cannot distort
  // it.
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::set_rotation(Quaternion q) {
  CheckAlive();
  // Removes the parent's turn from the left: with the parent turned 90 degrees about an axis, a
  // wanted 120 about the same axis leaves 30 locally.
  set_localRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::eulerAngles() const { return EulerAngles(rotation()); }
void Transform::set_eulerAngles(Vector3 degrees) { set_rotation(Euler(degrees)); }

// Multiplies the scales axis by axis and ignores rotation, so it is only approximate when a
// rotated child sits under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
  CheckAlive();
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }

glm::mat4 Transform::localToWorldMatrix() const {
  CheckAlive();
  return WorldMatrix();
}
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(Vector3 p) const { return Vector3(localToWorldMatrix() * glm::vec4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(Vector3 p) const { return Vector3(worldToLocalMatrix() * glm::vec4(p, 1.0f)); }
// Applies rotation only, so unlike TransformPoint it ignores position and scale and keeps the
// vector's length.
Vector3 Transform::TransformDirection(Vector3 d) const { return rotation() * d; }

void Transform::Translate(Vector3 delta, bool worldSpace) {
  set_position(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace) {
  Quaternion turn = Euler(eulerDegrees);
  // Multiplying on the left turns about the world's axes, on the right about the object's own
  // axes.
  if (worldSpace)
    set_rotation(turn * rotation());
  else
    set_localRotation(localRotation_ * turn);
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
  Vector3 dir = worldPoint - position();
  // A target at the object's own position gives no direction, so the rotation is left as it is.
  if (Magnitude(dir) < kVectorEpsilon) return;
  set_rotation(LookRotation(dir, up));
}

std::vector<SceneObject*>& SceneWorldAccess::SiblingsOf(SceneObject& object) { return object.scene_->roots_; }

// Each object stores its own scene pointer, so moving a root to another scene means visiting the
// whole subtree.
void SceneWorldAccess::SetSceneOfTree(SceneObject& root, Scene* scene) {
  root.scene_ = scene;
  for (Transform* child : root.transform_->children_) SetSceneOfTree(child->gameObject(), scene);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  CheckAlive();
  // Returning here also keeps the object's place among its siblings, which a relink would move to
  // the end.
  if (parent == parent_) return;
  if (parent && !parent->IsAlive()) throw MissingReferenceError("cannot parent to a destroyed object");
  // A loop would make the upward walks in root and IsChildOf endless. All checks come before the
  // first change, so a throw leaves the tree as it was.
  if (parent && (parent == this || parent->IsChildOf(*this)))
    throw Error("cannot parent " + owner_->name() + " below itself");
  // Read before relinking, because these values are computed through the old parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();

  SceneObject& self = *owner_;
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  } else {
    auto& roots = SceneWorldAccess::SiblingsOf(self);
    roots.erase(std::find(roots.begin(), roots.end(), &self));
  }
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    // Done after the unlinking above, which finds the root list through the old scene pointer. An
    // object detached to no parent stays in the scene it was in.
    if (parent->owner_->scene_ != self.scene_) SceneWorldAccess::SetSceneOfTree(self, parent->owner_->scene_);
  } else {
    SceneWorldAccess::SiblingsOf(self).push_back(&self);
  }
  dirty_ = false;  // re-mark the whole subtree below the new parent
  MarkDirty();
  if (worldPositionStays) {
    set_position(worldPos);
    set_rotation(worldRot);
    Vector3 above = parent ? parent->lossyScale() : Vector3(1, 1, 1);
    // Finds the local scale that gives back the old world scale: 6 under a parent of 2 becomes 3.
    // Where the parent's axis is 0 no value could do so, and 0 is stored.
    auto divide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    set_localScale({divide(worldScale.x, above.x), divide(worldScale.y, above.y), divide(worldScale.z, above.z)});
  }
  SceneWorldAccess::RefreshActive(self);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount())
    throw Error("child " + std::to_string(index) + " of " + owner_->name() + " is out of range (" +
                std::to_string(childCount()) + " children)");
  return children_[static_cast<std::size_t>(index)];
}

// Takes one name per round: "Arm/Hand" finds the child "Arm", then "Hand" below it. An empty path
// gives this transform, and a missing name gives null. The first living child with the name is
// taken without backtracking, so a second "Arm" is not tried when the first has no "Hand".
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (at) {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    const Transform* next = nullptr;
    if (head.empty()) {
      next = at;  // "a//b" and a trailing "/" name the same place
    } else {
      for (Transform* child : at->children_)
        if (child->IsAlive() && child->owner_->name() == head) {
          next = child;
          break;
        }
    }
    at = next;
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    const auto& list = parent_->children_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
  }
  const auto& roots = owner_->scene_->GetRootGameObjects();
  return static_cast<int>(std::find(roots.begin(), roots.end(), owner_) - roots.begin());
}

// Changes only the order in the list. Parent and pose stay the same, so nothing needs to be marked
// dirty.
void Transform::SetAsLastSibling() {
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    list.push_back(this);
  } else {
    auto& roots = SceneWorldAccess::SiblingsOf(*owner_);
    roots.erase(std::find(roots.begin(), roots.end(), owner_));
    roots.push_back(owner_);
  }
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

// The walk starts at this transform itself, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

}  // namespace wf
