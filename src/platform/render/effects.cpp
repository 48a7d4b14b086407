/*
 * Turns particles, trails, lines and shadows into one mesh per renderer just before a camera draws
 * it. PrepareForCamera sees to a material, empties the mesh and calls the subclass's Build, which
 * appends quads or a ribbon in world space. What lasts between frames, such as particle ages and
 * trail points, moves on in Update and LateUpdate instead, so building for a second camera does
 * not advance anything.
 */
#include "platform/render/effects.h"

#include <cmath>

#include "platform/base/clock.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"

namespace wf {

Shader* DynamicRenderer::DefaultShader() const { return Shader::Find(shaders::kParticleAlpha); }

void DynamicRenderer::TakeLook() {
  // Runs before every build, so a material that is already there ends it; a look once made does
  // not follow later changes to the shader, tint or texture.
  if (sharedMaterial()) return;
  Shader* chosen = shader.Alive();
  if (!chosen) chosen = DefaultShader();
  // Nothing is stored here, so the next build tries again and picks up a shader registered in the
  // meantime.
  if (!chosen) return;
  look_ = std::make_unique<Material>(chosen);
  look_->name = gameObject().name();
  look_->set_color(tint);
  look_->set_mainTexture(texture.Alive());
  // The renderer is handed a plain pointer; look_ stays the owner and must live as long as the
  // material is in use.
  set_sharedMaterial(look_.get());
}

void DynamicRenderer::PrepareForCamera(const Camera& camera) {
  TakeLook();
  mesh_.vertices.clear();
  mesh_.colors.clear();
  mesh_.uv.clear();
  mesh_.normals.clear();
  mesh_.triangles.clear();
  Build(camera, mesh_);
  // Must follow Build, because it fits the bounds to the vertices as they are now.
  mesh_.MarkChanged();
}

void DynamicRenderer::AddQuad(Mesh& out, Vector3 centre, Vector3 right, Vector3 up, Color colour) {
  // Indices count from the vertices already in the mesh: the second quad has base 4 and adds
  // triangles 4, 5, 6 and 4, 6, 7.
  auto base = static_cast<std::uint32_t>(out.vertices.size());
  // The order of the operands sets the side: with right along +x and up along +z, as the blob
  // shadow passes them, the normal is +y.
  Vector3 normal = Normalized(glm::cross(up, right));
  const Vector3 corners[4] = {centre - right - up, centre - right + up, centre + right + up, centre + right - up};
  const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    out.vertices.push_back(corners[i]);
    out.uv.push_back(uvs[i]);
    out.colors.push_back(colour);
    out.normals.push_back(normal);
  }
  out.triangles.insert(out.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void DynamicRenderer::AddRibbon(Mesh& out, const std::vector<Vector3>& points, const std::vector<float>& widths,
                                const std::vector<Color>& colours, Vector3 eye) {
  // One point makes no segment, and the division by size - 1 below would be by zero.
  if (points.size() < 2) return;
  auto base = static_cast<std::uint32_t>(out.vertices.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The direction runs from the previous point to the next, which smooths the bends; at either
    // end the point itself stands in for the missing neighbour.
    Vector3 along = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
    // Perpendicular to both the path and the line to the eye, so the ribbon turns its flat face to
    // the camera. A width of 0.4 puts each edge 0.2 from the path.
    Vector3 side = Normalized(glm::cross(along, eye - points[i])) * (widths[i] * 0.5f);
    float v = static_cast<float>(i) / static_cast<float>(points.size() - 1);
    out.vertices.push_back(points[i] - side);
    out.vertices.push_back(points[i] + side);
    out.uv.push_back({0, v});
    out.uv.push_back({1, v});
    out.colors.push_back(colours[i]);
    out.colors.push_back(colours[i]);
    out.normals.push_back({0, 1, 0});
    out.normals.push_back({0, 1, 0});
  }
  for (std::uint32_t i = 0; i + 1 < points.size(); ++i) {
    // Every point made two vertices, so a and a + 1 belong to point i, a + 2 and a + 3 to the
    // next. Three points give six vertices and four triangles.
    std::uint32_t a = base + i * 2;
    out.triangles.insert(out.triangles.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
}

namespace {
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

ParticleSystem::ParticleSystem() : random_(0) {}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
  // IsAlive is const but shares this list with the methods that change the systems, hence the
  // cast.
  if (!withChildren) return {const_cast<ParticleSystem*>(this)};
  return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) {
    // Only a stopped system starts over, so playing a running one does not repeat its early
    // bursts. Particles still in the air are kept.
    if (!p->playing_) p->time_ = 0, p->emitCarry_ = 0;
    p->playing_ = true;
  }
}

void ParticleSystem::Stop(bool withChildren) {
  // Ends emission only: Simulate goes on ageing the particles that are left.
  for (ParticleSystem* p : Family(withChildren)) p->playing_ = false;
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) p->particles_.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  for (ParticleSystem* p : Family(withChildren))
    if (p->playing_ || !p->particles_.empty()) return true;
  return false;
}

void ParticleSystem::Start() {
  // Seeded by the object, so the same effect in the same run looks the same.
  random_.seed(static_cast<std::uint32_t>(GetInstanceID()));
  started_ = true;
  if (playOnAwake) Play(false);
}

void ParticleSystem::Emit(int count) {
  // What does not fit under the limit is dropped, not saved for later: with 195 of 200 alive, a
  // count of 10 adds 5.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  std::uniform_real_distribution<float> unit(-1, 1);
  Vector3 dir{0, 0, 1}, offset{0, 0, 0};
  switch (shape) {
    case EmitShape::Point: dir = Normalized({unit(random_), unit(random_), unit(random_)}); break;
    case EmitShape::Sphere:
      dir = Normalized({unit(random_), unit(random_), unit(random_)});
      // The offset lies along the flight direction, so particles move straight away from the
      // centre, starting at most shapeRadius from it.
      offset = dir * shapeRadius * std::fabs(unit(random_));
      break;
    case EmitShape::Cone: {
      // The tangent is the sideways reach at one unit forward: 25 degrees gives about 0.466, so x
      // and y are drawn from -0.466 to 0.466 against a z of 1.
      float spread = std::tan(glm::radians(coneAngle));
      dir = Normalized({unit(random_) * spread, unit(random_) * spread, 1});
      offset = Vector3(unit(random_), unit(random_), 0) * shapeRadius;
      break;
    }
  }
  // A zero direction would leave the particle with no speed, so forward takes its place.
  if (dir == Vector3(0)) dir = {0, 0, 1};
  Quaternion q = transform().rotation();
  Particle p;
  // World particles take the object's pose once, at birth; local ones stay relative to it and are
  // placed by Build.
  p.position = (worldSimulation ? transform().position() : Vector3(0)) + (worldSimulation ? q * offset : offset);
  p.velocity = (worldSimulation ? q * dir : dir) * startSpeed;
  p.age = 0;
  p.lifetime = startLifetime;
  p.size = startSize;
  p.rotation = startRotation;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0) return;
  // Old particles move before new ones are emitted, so a newborn is first drawn at age 0, where it
  // was spawned.
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity.y -= gravity * seconds;
    p.position += p.velocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  float before = time_;
  time_ += seconds;
  // A looping system meets each burst once a lap, even when a step runs over the end of a lap; the time kept
  // after a wrap is rarely exactly 0, so a burst at the start is looked for in the next lap as well.
  for (const Burst& b : bursts) {
    // With a duration of 1, a burst at 0 and a step from 0.9 to 1.1, the loop tries 0, skips it,
    // emits at 1 and ends at 2. The duration test also keeps the loop from running forever on a
    // step of zero.
    if (loop && duration > 0) {
      for (float at = b.time + std::floor(before / duration) * duration; at < time_; at += duration)
        if (at >= before) Emit(b.count);
    } else if (b.time >= before && b.time < time_) {
      // The span includes its start and leaves out its end, so a burst on the border of two steps
      // fires once.
      Emit(b.count);
    }
  }
  // Fractions carry over between steps: at 10 a second and steps of 0.016 each adds 0.16, the
  // seventh reaches 1.12, one particle is emitted and 0.12 stays.
  emitCarry_ += rateOverTime * seconds;
  int whole = static_cast<int>(emitCarry_);
  emitCarry_ -= static_cast<float>(whole);
  Emit(whole);
  if (time_ >= duration) {
    if (loop)
      time_ = std::fmod(time_, duration);
    else
      playing_ = false;
  }
}

void ParticleSystem::Update() {
  // Start seeds the random stream, so nothing is simulated before it has run.
  if (!started_) return;
  Simulate(Clock::Instance().deltaTime() * simulationSpeed);
}

void ParticleSystem::Build(const Camera& camera, Mesh& out) {
  Vector3 right = camera.transform().right(), up = camera.transform().up();
  glm::mat4 local = transform().localToWorldMatrix();
  for (const Particle& p : particles_) {
    float life = p.lifetime > 0 ? p.age / p.lifetime : 1;
    // Halved because AddQuad takes half-extents: size 0.3 shrinking to 0 is 0.15 wide at half its
    // life, which gives 0.075 here.
    float size = p.size * (1 + (endSizeFactor - 1) * life) * 0.5f;
    Color c = startColor;
    if (fadeOut) c.a *= 1 - life;
    Vector3 at = worldSimulation ? p.position : Vector3(local * glm::vec4(p.position, 1));
    float turn = glm::radians(p.rotation), cosine = std::cos(turn), sine = std::sin(turn);
    // Turns the camera's axes within its own plane, so the quad spins but still faces the camera;
    // at 90 degrees right becomes up and up becomes minus right.
    AddQuad(out, at, (right * cosine + up * sine) * size, (up * cosine - right * sine) * size, c);
  }
}

void TrailRenderer::LateUpdate() {
  clock_ += Clock::Instance().deltaTime();
  // Comes before the emitting test, so a trail that has stopped emitting still fades away.
  std::erase_if(points_, [&](const Point& p) { return clock_ - p.born > time; });
  if (!emitting) return;
  Vector3 at = transform().position();
  // Measured from the last point kept, not from the last frame, so slow movement adds up until it
  // earns a point.
  if (points_.empty() || Distance(points_.back().at, at) >= minVertexDistance) points_.push_back({at, clock_});
}

void TrailRenderer::Build(const Camera& camera, Mesh& out) {
  std::vector<Vector3> at;
  std::vector<float> widths;
  std::vector<Color> colours;
  for (const Point& p : points_) {
    // New points have age 0 and the start look. With a time of 0.4, a point 0.1 old has age 0.25,
    // and a width going from 0.4 to 0 is 0.3 there.
    float age = time > 0 ? Clamp01((clock_ - p.born) / time) : 1;
    at.push_back(p.at);
    widths.push_back(startWidth + (endWidth - startWidth) * age);
    colours.push_back(Mix(startColor, endColor, age));
  }
  AddRibbon(out, at, widths, colours, camera.transform().position());
}

void LineRenderer::SetPosition(int index, Vector3 at) {
  if (index < 0) return;
  // Setting index 3 in an empty list makes it four long.
  if (static_cast<std::size_t>(index) >= positions.size()) positions.resize(static_cast<std::size_t>(index) + 1);
  positions[static_cast<std::size_t>(index)] = at;
}

void LineRenderer::Build(const Camera& camera, Mesh& out) {
  std::vector<Vector3> at;
  std::vector<float> widths;
  std::vector<Color> colours;
  glm::mat4 local = transform().localToWorldMatrix();
  for (std::size_t i = 0; i < positions.size(); ++i) {
    // The share goes by index, not by length, so unevenly spaced points still get even steps of
    // width and colour.
    float t = positions.size() > 1 ? static_cast<float>(i) / static_cast<float>(positions.size() - 1) : 0;
    at.push_back(useWorldSpace ? positions[i] : Vector3(local * glm::vec4(positions[i], 1)));
    widths.push_back(startWidth + (endWidth - startWidth) * t);
    colours.push_back(Mix(startColor, endColor, t));
  }
  AddRibbon(out, at, widths, colours, camera.transform().position());
}

void BlobShadow::Build(const Camera&, Mesh& out) {
  // The ray starts half a unit up, so an object whose origin sits on the ground or just under it
  // still finds it.
  Vector3 from = transform().position() + Vector3(0, 0.5f, 0);
  RaycastHit hit;
  // Leaves the mesh empty, since PrepareForCamera has already cleared it.
  if (!Physics::Raycast(from, {0, -1, 0}, hit, maxHeight, groundMask)) return;
  float half = size * 0.5f;
  // Lies on the ground, a hair above it, so it never fights the ground for depth.
  AddQuad(out, hit.point + hit.normal * 0.02f, Vector3(half, 0, 0), Vector3(0, 0, half), {0, 0, 0, opacity});
}

}  // namespace wf
