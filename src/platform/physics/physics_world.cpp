/*
 * Keeps a Bullet collision world in step with the scene's colliders and answers ray and box
 * queries from it. Enabling a collider lists it in the shared PhysicsWorld; Bullet objects are
 * created, moved or rebuilt only when a ray is cast, because CastRay goes through Synced first.
 * Rays then test the real shapes through MaskedRay, while OverlapBox and AllColliders read the
 * list and transforms directly and never touch Bullet. CharacterController uses the same ray path
 * to find the ground below it.
 */
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace wf {

// Bullet's side of one collider. The version and scale fields record what the shape was built
// from, so Synced can tell when it is stale. The Bullet object holds only a raw pointer to the
// shape, and a mesh shape only one to the triangles, so both must live as long as they are in use.
struct Collider::Body {
  btCollisionObject object;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> triangles;
  std::uint64_t shapeVersion = 0;
  std::uint64_t meshVersion = 0;
  Vector3 scale{0, 0, 0};
  bool inWorld = false;
};

namespace {

// Rays beyond this are as good as unlimited in any scene this game draws.
constexpr float kLongestRay = 1.0e6f;

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 Wf(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

}  // namespace

class PhysicsWorld {
 public:
  PhysicsWorld() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {}
  ~PhysicsWorld() {
    for (auto& c : colliders_)
      if (c && c->body_ && c->body_->inWorld) world_.removeCollisionObject(&c->body_->object);
  }

  static PhysicsWorld& Instance() { return Lazy<PhysicsWorld>(); }

  // Disabling does not unlist a collider, so enabling it again finds the old entry and keeps its
  // place in the order.
  void Register(Collider* c) {
    if (std::find(colliders_.begin(), colliders_.end(), Ref<Collider>(c)) == colliders_.end())
      colliders_.emplace_back(c);
  }
  // Runs from both OnDestroy and the destructor. A second call finds the body out of the world and
  // no entry to erase.
  void Forget(Collider* c) {
    if (c->body_ && c->body_->inWorld) {
      world_.removeCollisionObject(&c->body_->object);
      c->body_->inWorld = false;
    }
    std::erase(colliders_, Ref<Collider>(c));
  }

  // Brings every body to its object's pose; colliders that are off or on inactive objects leave the world.
  btCollisionWorld& Synced() {
    std::erase_if(colliders_, [](const Ref<Collider>& c) { return !c; });
    for (auto& ref : colliders_) {
      Collider& c = *ref;
      bool live = c.isActiveAndEnabled();
      if (!c.body_) c.body_ = std::make_unique<Collider::Body>();
      Collider::Body& b = *c.body_;
      if (!live) {
        if (b.inWorld) world_.removeCollisionObject(&b.object), b.inWorld = false;
        continue;
      }
      // The scale is baked into the shape, so a change of scale needs a rebuild, while moving or
      // turning only needs a new pose.
      Vector3 scale = c.transform().lossyScale();
      if (!b.shape || b.shapeVersion != c.shapeVersion_ || b.scale != scale || MeshChanged(c, b)) Rebuild(c, b, scale);
      // A collider with nothing to build, such as a mesh collider without a mesh, stays out of the
      // world and is tried again at the next sync.
      if (!b.shape) continue;
      Quaternion q = c.transform().rotation();
      // The centre is scaled, then turned with the object: centre (0, 1, 0) at scale 2 puts the
      // shape two units along the object's own up axis.
      Vector3 at = c.transform().position() + q * (c.center * scale);
      btTransform pose(btQuaternion(q.x, q.y, q.z, q.w), Bt(at));
      b.object.setWorldTransform(pose);
      if (!b.inWorld) {
        world_.addCollisionObject(&b.object);
        b.inWorld = true;
      }
    }
    // Ray tests pick candidates by their broadphase boxes, so moved bodies need fresh boxes or a
    // ray would look for them at their old place.
    world_.updateAabbs();
    return world_;
  }

  const std::vector<Ref<Collider>>& colliders() {
    std::erase_if(colliders_, [](const Ref<Collider>& c) { return !c; });
    return colliders_;
  }

 private:
  // Catches edits inside the same mesh; assigning another mesh already bumps shapeVersion_.
  static bool MeshChanged(const Collider& c, const Collider::Body& b) {
    auto* mc = dynamic_cast<const MeshCollider*>(&c);
    return mc && mc->sharedMesh() && mc->sharedMesh()->version() != b.meshVersion;
  }

  void Rebuild(Collider& c, Collider::Body& b, Vector3 scale) {
    // The object must leave the world before its shape is freed, and the shape goes before the
    // triangles it points into. Synced adds the object again afterwards.
    if (b.inWorld) world_.removeCollisionObject(&b.object), b.inWorld = false;
    b.shape.reset();
    b.triangles.reset();
    Vector3 s = glm::abs(scale);
    float widest = std::max({s.x, s.y, s.z});
    if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
      // Bullet takes half extents: size 2 at scale 3 gives 3.
      b.shape = std::make_unique<btBoxShape>(Bt(glm::abs(box->size()) * s * 0.5f));
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
      // A sphere cannot be stretched, so the widest axis counts: radius 0.5 at scale (1, 2, 1)
      // becomes 1.
      b.shape = std::make_unique<btSphereShape>(std::fabs(sphere->radius()) * widest);
    } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(&c)) {
      float r = std::fabs(capsule->radius()) * std::max(s.x, s.z);
      // Bullet's capsule height is only the straight part between the two cap centres. Radius 0.5
      // and height 2 leave 1; a height below the diameter clamps to 0 and gives a sphere.
      b.shape = std::make_unique<btCapsuleShape>(r, std::max(0.0f, capsule->height() * s.y - 2 * r));
    } else if (auto* walker = dynamic_cast<CharacterController*>(&c)) {
      float r = std::fabs(walker->radius) * std::max(s.x, s.z);
      b.shape = std::make_unique<btCapsuleShape>(r, std::max(0.0f, walker->height * s.y - 2 * r));
    } else if (auto* mc = dynamic_cast<MeshCollider*>(&c); mc && mc->sharedMesh()) {
      const Mesh& mesh = *mc->sharedMesh();
      b.triangles = std::make_unique<btTriangleMesh>();
      // Leftover indices that do not fill a triangle are ignored: seven indices give two
      // triangles. An index past the vertices becomes the local origin instead of reading out of
      // range.
      for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        auto v = [&](std::size_t k) {
          std::uint32_t index = mesh.triangles[i + k];
          return index < mesh.vertices.size() ? Bt(mesh.vertices[index] * scale) : btVector3(0, 0, 0);
        };
        b.triangles->addTriangle(v(0), v(1), v(2));
      }
      if (b.triangles->getNumTriangles() > 0)
        b.shape = std::make_unique<btBvhTriangleMeshShape>(b.triangles.get(), true);
      b.meshVersion = mesh.version();
    }
    if (b.shape) {
      b.object.setCollisionShape(b.shape.get());
      b.object.setUserPointer(&c);
    }
    b.shapeVersion = c.shapeVersion_;
    b.scale = scale;
  }

  // The order of these members matters: the world is built from the three above it, so they must
  // be constructed before it and destroyed after it.
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
  std::vector<Ref<Collider>> colliders_;  // in creation order
};

Collider::Collider() = default;

Collider::~Collider() {
  if (auto* world = Application::Current().Find<PhysicsWorld>()) world->Forget(this);
}

void Collider::OnEnable() { PhysicsWorld::Instance().Register(this); }
void Collider::OnDisable() {}  // the next sync takes the body out
void Collider::OnDestroy() { PhysicsWorld::Instance().Forget(this); }

Bounds Collider::bounds() const {
  Vector3 lo, hi;
  LocalBox(lo, hi);
  lo += center, hi += center;
  glm::mat4 m = transform().localToWorldMatrix();
  Bounds out;
  // The bits of i choose the corner: i = 5 takes hi.x, lo.y, hi.z. Boxing all eight transformed
  // corners covers any rotation, though loosely: a unit cube turned 45 degrees about y gets a box
  // about 1.41 wide in x and z.
  for (int i = 0; i < 8; ++i) {
    Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    Vector3 w = Vector3(m * glm::vec4(corner, 1));
    if (i == 0)
      out.center = w;
    else
      out.Encapsulate(w);
  }
  return out;
}

void BoxCollider::LocalBox(Vector3& min, Vector3& max) const { max = glm::abs(size_) * 0.5f, min = -max; }
void SphereCollider::LocalBox(Vector3& min, Vector3& max) const { max = Vector3(std::fabs(radius_)), min = -max; }
void CapsuleCollider::LocalBox(Vector3& min, Vector3& max) const {
  // Never shorter than the caps: radius 1 with height 1 gives a half height of 1, matching the
  // sphere that Rebuild makes.
  float half = std::max(std::fabs(height_) * 0.5f, std::fabs(radius_));
  max = {std::fabs(radius_), half, std::fabs(radius_)}, min = -max;
}
void CharacterController::LocalBox(Vector3& min, Vector3& max) const {
  float half = std::max(std::fabs(height) * 0.5f, std::fabs(radius));
  max = {std::fabs(radius), half, std::fabs(radius)}, min = -max;
}
void MeshCollider::LocalBox(Vector3& min, Vector3& max) const {
  if (!mesh_) {
    min = max = Vector3(0);
    return;
  }
  min = mesh_->bounds().min(), max = mesh_->bounds().max();
}

namespace {

// The nearest hit on the masked layers, never this world's own excluded collider.
struct MaskedRay : btCollisionWorld::ClosestRayResultCallback {
  MaskedRay(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers, const Collider* skip)
      : ClosestRayResultCallback(from, to), mask_(mask), triggers_(triggers), skip_(skip) {}
  // Replaces Bullet's own group filter and rejects a body before its shape is tested. A layer is
  // one bit of the mask: layer 2 passes with mask 4.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    auto* c = static_cast<Collider*>(object->getUserPointer());
    if (!c || c == skip_ || (!triggers_ && c->isTrigger)) return false;
    return (mask_ >> (c->gameObject().layer() & 31)) & 1u;
  }
  // On a very long ray the convex test can settle on a point far down the line beside a shape the ray only
  // passes (a ray just past the edge of the ground "hits" it far below): a point off the shape's bounds is no hit.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    btVector3 point;
    point.setInterpolate3(m_rayFromWorld, m_rayToWorld, result.m_hitFraction);
    btVector3 lo, hi;
    const btCollisionObject* object = result.m_collisionObject;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
    const btVector3 slack(kHitSlack, kHitSlack, kHitSlack);
    // Returning the current closest fraction leaves the best hit so far as it was, and the search
    // goes on. The slack keeps true surface hits that rounding puts just outside the box.
    if (!TestPointAgainstAabb2(lo - slack, hi + slack, point)) return m_closestHitFraction;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  static constexpr btScalar kHitSlack = 0.01f;
  std::uint32_t mask_;
  bool triggers_;
  const Collider* skip_;
};

bool CastRay(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, std::uint32_t mask, bool triggers,
             const Collider* skip) {
  Vector3 dir = Normalized(direction);
  // Written as a negation so that a NaN distance is refused too. On every false return the
  // caller's hit is left unchanged.
  if (dir == Vector3(0) || !(maxDistance > 0)) return false;
  // Infinity has to be cut to a finite length, as infinity times a zero direction component would
  // make the end point NaN.
  float reach = std::min(maxDistance, kLongestRay);
  btVector3 from = Bt(origin), to = Bt(origin + dir * reach);
  btCollisionWorld& world = PhysicsWorld::Instance().Synced();
  MaskedRay ray(from, to, mask, triggers, skip);
  world.rayTest(from, to, ray);
  if (!ray.hasHit()) return false;
  hit.point = Wf(ray.m_hitPointWorld);
  hit.normal = Normalized(Wf(ray.m_hitNormalWorld));
  // The fraction runs from 0 to 1 along the ray and the direction has unit length, so 0.25 of a
  // reach of 40 is 10 units.
  hit.distance = ray.m_closestHitFraction * reach;
  hit.collider = static_cast<Collider*>(ray.m_collisionObject->getUserPointer());
  return true;
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      bool hitTriggers) {
  return CastRay(origin, direction, hit, maxDistance, layerMask, hitTriggers, nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask) {
  RaycastHit ignored;
  return Raycast(origin, direction, ignored, maxDistance, layerMask);
}

// Compares world boxes, not exact shapes, so a rotated collider can match without touching the
// box. Triggers are included, and min and max may be swapped on an axis because the extents are
// made absolute.
std::vector<Collider*> Physics::OverlapBox(Vector3 min, Vector3 max, std::uint32_t layerMask) {
  Bounds box;
  box.center = (min + max) * 0.5f;
  box.extents = glm::abs(max - min) * 0.5f;
  std::vector<Collider*> out;
  for (auto& c : PhysicsWorld::Instance().colliders())
    if (c->isActiveAndEnabled() && ((layerMask >> (c->gameObject().layer() & 31)) & 1u) && c->bounds().Intersects(box))
      out.push_back(c.Alive());
  return out;
}

std::vector<Collider*> Physics::AllColliders() {
  std::vector<Collider*> out;
  for (auto& c : PhysicsWorld::Instance().colliders())
    if (c->isActiveAndEnabled()) out.push_back(c.Alive());
  return out;
}

bool CharacterController::SimpleMove(Vector3 speed) {
  // Vertical speed is dropped; height comes only from the ground found below.
  Vector3 step(speed.x, 0, speed.z);
  Vector3 at = transform().position() + step * Clock::Instance().deltaTime();
  // Settle on whatever is under the new spot, from a step's height above the feet.
  RaycastHit hit;
  // Distance from the object's origin down to the capsule's bottom: height 2 with centre 0 gives
  // 1, so ground at y = 3 puts the origin at 4.
  float feet = height * 0.5f - center.y;
  Vector3 probe = at + Vector3(0, stepOffset + height, 0);
  // Passing itself as the skipped collider keeps the downward ray from hitting the walker's own
  // capsule. With no ground found, the horizontal move still happens and y stays as it was.
  grounded_ = CastRay(probe, {0, -1, 0}, hit, kInfinity, kAllLayers, false, this);
  if (grounded_) at.y = hit.point.y + feet;
  transform().set_position(at);
  return grounded_;
}

}  // namespace wf
