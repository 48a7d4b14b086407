// Colliders: shapes on scene objects that rays and the path-finding scan can see. There are no dynamics; a
// collider only stands where its object stands, on its object's layer.
#pragma once

#include <memory>

#include "platform/base/maths.h"
#include "platform/render/mesh.h"
#include "platform/scene/scene_object.h"

namespace wf {

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;
  Vector3 center{0, 0, 0};  // in the object's local space
  bool isTrigger = false;

  // The shape's box in world space, from its current pose.
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  struct Body;
  Body* body() const { return body_.get(); }

 protected:
  // The shape in the object's local space, without `center` (the world applies it).
  virtual void LocalBox(Vector3& min, Vector3& max) const = 0;
  friend class PhysicsWorld;
  std::unique_ptr<Body> body_;
  std::uint64_t shapeVersion_ = 1;  // bumped by setters that change the shape
};

class BoxCollider : public Collider {
 public:
  Vector3 size() const { return size_; }
  void set_size(Vector3 size) { size_ = size, ++shapeVersion_; }

 protected:
  void LocalBox(Vector3& min, Vector3& max) const override;

 private:
  Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void set_radius(float r) { radius_ = r, ++shapeVersion_; }

 protected:
  void LocalBox(Vector3& min, Vector3& max) const override;

 private:
  float radius_ = 0.5f;
};

// Upright capsule (along y).
class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void set_radius(float r) { radius_ = r, ++shapeVersion_; }
  float height() const { return height_; }
  void set_height(float h) { height_ = h, ++shapeVersion_; }

 protected:
  void LocalBox(Vector3& min, Vector3& max) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
};

class MeshCollider : public Collider {
 public:
  Ref<Mesh> sharedMesh() const { return mesh_; }
  void set_sharedMesh(Mesh* mesh) { mesh_ = Ref<Mesh>(mesh), ++shapeVersion_; }

 protected:
  void LocalBox(Vector3& min, Vector3& max) const override;

 private:
  Ref<Mesh> mesh_;
};

// A walker that keeps its feet on what is below it. SimpleMove takes a speed in units a second, applies the
// frame's share horizontally and settles on the surface under the new spot.
class CharacterController : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  float stepOffset = 0.5f;
  bool SimpleMove(Vector3 speed);
  bool isGrounded() const { return grounded_; }

 protected:
  void LocalBox(Vector3& min, Vector3& max) const override;

 private:
  bool grounded_ = false;
};

// Marks an object that physics would move; with no dynamics here it only carries its settings.
class Rigidbody : public Component {
 public:
  bool isKinematic = true;
  bool useGravity = false;
  float mass = 1;
};

}  // namespace wf
